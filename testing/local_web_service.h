#pragma once
// A sample web service for the main-road test and the local peers of scripts/run: one
// account (id "u-1001", 150,000 coins) named as the player signs in, the all-data bootstrap
// with the lucky wheel's prizes and the online-time values, the language update echoing
// the language it stored, and an empty accepted answer to every other operation.

#include "testing/web_service_peer.h"

namespace velmora {

inline constexpr const char* kSampleAccountId = "u-1001";
inline constexpr long kSampleAccountCoins = 150000;

// The handler to give a WebServicePeer.
WebServicePeer::Handler SampleWebService();

}  // namespace velmora
