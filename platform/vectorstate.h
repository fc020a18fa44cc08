#pragma once
// Qt's start-up leaves the upper halves of the processor's AVX registers
// marked in use, and nothing in our own (SSE) code ever clears them. On
// processors that track that state, every SSE floating-point instruction
// then waits on the register's upper half: the C library's log10f ran ten
// times slower for the rest of a compile. Each program clears the state
// once its application object stands.

namespace platform {

// Marks the upper halves of the vector registers clean where the processor
// has them; does nothing elsewhere.
void clearVectorUpperState();

}  // namespace platform
