#pragma once
// A file size limit (ulimit -f) stops a process that writes past it with
// SIGXFSZ, silently and at once, unless the signal is ignored; ignored, the
// write fails with EFBIG instead, as a write to a full disk fails with
// ENOSPC. Every program and tool calls this first thing in main, so that
// such a write takes the save helpers' road for a failed write: an optional
// file (a log's page index) is done without, a required one is reported,
// and the file it would replace stays whole.

namespace platform {

void failWritesPastFileSizeLimit();

}  // namespace platform
