#pragma once

namespace kestrune {

// The current location's purchase counter, "count" + the location's member name, shared by the coin
// upgrades and the hard-currency improvements. Adds one when the key exists and answers the new
// number (0, and nothing written, when it does not); logs "Count: " with the number.
int CountPurchase();

}  // namespace kestrune
