#pragma once
// Qt's start-up and its text measuring and drawing leave the upper halves
// of the processor's AVX registers marked in use, and nothing in our own
// (SSE) code ever clears them. On processors that track that state, SSE
// floating-point instructions then wait on the registers' upper halves:
// the C library's log10f ran ten times slower for the rest of a compile.
// The state is cleared once the application object stands, after the
// canvas's text calls, and before a compile or a page.

namespace platform {

// Marks the upper halves of the vector registers clean where the processor
// has them; does nothing elsewhere.
void clearVectorUpperState();

}  // namespace platform
