// Inside the platform layer only: what other platform files need of a handle
// that CreateFile opened.
#pragma once
#include <memory>

#include "platform/types.h"

namespace pfinternal {

// The descriptor of a file handle, -1 (last error EBADF) for anything else.
// keep gets a reference that holds the descriptor open even if another
// thread closes the handle meanwhile.
int FileDescriptor(HANDLE file, std::shared_ptr<void>* keep);
// The event descriptor that CancelIoEx signals on the file handle (made when
// first asked; it lives as long as the handle's descriptor): a read that
// waits polls it too and ends when it is readable, reading it empty.
// -1 (last error EBADF) for anything else.
int CancelDescriptor(HANDLE file);
// The write time-out in ms of a terminal handle for count bytes
// (multiplier * count + constant), -1 when it has none.
long long SerialWriteTimeout(HANDLE file, DWORD count);

}  // namespace pfinternal
