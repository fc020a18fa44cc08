// The plotting library grows with the data file, compiler and renderers.
namespace plot {
int libraryVersion() { return 1; }
}  // namespace plot
