/*
 * Parses the input as notification data; a NotificationDataError is an accepted outcome, another
 * exception is not.
 */
#include "fuzz/FuzzInput.h"
#include "services/notifications/NotificationData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    try {
        (void)Data::ParseNotificationData(Fuzz::Text(data, size), "en.json");
    } catch (const Data::NotificationDataError&) {
    }
    return 0;
}
