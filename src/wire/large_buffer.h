#pragma once

#include <QByteArray>

namespace wire {

/// Reserves room for `bytes` more bytes in `buffer`. For buffers of many megabytes it asks the
/// kernel for huge pages first, so filling the buffer costs a few page faults instead of
/// thousands (a 40 MB table otherwise spends more time in page faults than in copying).
void reserveLargeBuffer(QByteArray& buffer, qsizetype bytes);

/// Lets the allocator keep freed buffers of up to a few megabytes for the next call instead of
/// handing them back to the kernel. Every call receives or builds answers of tens to hundreds of
/// kilobytes; returned at once, each one costs page faults and a TLB flush on the next call, more
/// than the copying itself. Called once at the start of each program.
void keepFreedBuffersForReuse();

}  // namespace wire
