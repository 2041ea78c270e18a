-- A class table whose function never closes: the loader must refuse it.
kora = kora or {}
kora.Broken = {}

function kora.Broken:size(
    return 1
end
