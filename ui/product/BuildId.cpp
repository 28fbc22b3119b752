/*
 * Parses the compiler's date and time texts, finds the month by name and converts the local time
 * to seconds. It returns the whole minutes in hex, or "0" for any text it cannot parse.
 */
#include "BuildId.h"

#include <cstdio>
#include <cstring>
#include <ctime>

juce::String makeBuildId (const char* dateText, const char* timeText)
{
    static constexpr const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";

    char month[4] {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;

    if (dateText == nullptr || timeText == nullptr
        || std::sscanf (dateText, "%3s %d %d", month, &day, &year) != 3
        || std::sscanf (timeText, "%d:%d:%d", &hour, &minute, &second) != 3)
        return "0";

    const auto* found = std::strstr (months, month);

    if (found == nullptr || std::strlen (month) != 3)
        return "0";

    std::tm when {};
    when.tm_year = year - 1900;
    // The month's index is its offset in the list divided by 3: "Mar" sits at offset 6, so tm_mon
    // is 2.
    when.tm_mon = (int) (found - months) / 3;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    // A value of -1 lets mktime work out daylight saving from the local zone.
    when.tm_isdst = -1;

    const auto seconds = std::mktime (&when);

    if (seconds == (std::time_t) -1)
        return "0";

    return juce::String::toHexString ((int) (juce::uint32) (seconds / 60));
}
