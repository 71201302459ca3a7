#pragma once
// What the network module answers, through its one entry point
//   extern "C" int maillorReachability();
// loaded by name at run time.

namespace maillor {

constexpr int kReachabilityUnknown = -1; // no backend, or it does not know
constexpr int kReachabilityNotOnline = 0;
constexpr int kReachabilityOnline = 1;

} // namespace maillor
