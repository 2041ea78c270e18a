#pragma once
struct lua_State;

// The message handler of the host's calls into the day's hooks: the error
// message (a value that is no text by its type), then where the script stood,
// as the innermost frames of its stack. Only those frames are walked, so the
// handler costs the same on a stack of any depth, also one that a runaway
// recursion overflowed; the frames below them are left out with a "...".
int AddShortTraceback(lua_State* raw);
