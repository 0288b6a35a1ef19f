// The pseudo-terminal's own round trip, measured beside a transfer: a second pseudo-terminal in
// raw mode, its master writing 23 bytes (one paced chunk of the virtual camera at 115200 baud)
// and the slave answering each with 3 (a CMD_ACK), both ends blocking in poll() as the camera
// and the link do. It is the part of a packet's turnaround that the kernel's delivery of
// pseudo-terminal bytes takes, with neither side doing any work of its own.
#ifndef LUMETTA_BENCH_PTY_ROUND_TRIP_H
#define LUMETTA_BENCH_PTY_ROUND_TRIP_H

#include <chrono>
#include <optional>

namespace bench {

// The median of `trips` round trips, each after a pause long enough for both ends to go idle
// (as they do between the chunks of a packet); nothing when no pseudo-terminal could be opened
// or a trip stalled.
std::optional<std::chrono::nanoseconds> measurePtyRoundTrip(int trips = 300);

} // namespace bench

#endif
