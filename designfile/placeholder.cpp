// Keeps the library non-empty until its first real file lands.
namespace design {
int libraryVersion() { return 1; }
}  // namespace design
