-- Script of the load scene, run in the engine's state as the scenes are made.
-- "newChildParticleEffect" is there once every scene script has run, so it is
-- used inside functions only.

-- A golden sparkle over the node, removed once it has burnt out.
function sparkleOver(node)
    return newChildParticleEffect(node, "EFFECT_SPARKLE")
end
