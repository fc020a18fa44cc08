// Keeps the library non-empty until its first real file lands.
namespace gfx {
int libraryVersion() { return 1; }
}  // namespace gfx
