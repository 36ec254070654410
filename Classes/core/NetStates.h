#pragma once

namespace kelvora {

class Object;

/// Whether requests may be made. The platform does not report its connection, so they always may,
/// and a request without a network simply fails.
class NetStates {
public:
    bool getisInternetConnected() const { return true; }
    void setisInternetConnected(bool value) { internetConnected = value; }

    void networkConnected(Object*) {}
    void networkDisconnected(Object*) {}

private:
    bool internetConnected = true;
};

} // namespace kelvora
