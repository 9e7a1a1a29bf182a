// day_recording.cpp: the recording of a day's start.
#include "daily/day_recording.h"

#include "daily/day.h"
#include "recordings/recording.h"

std::string day_recording(int32_t day, int x, int y) {
    RecordingStart start;
    start.start_seconds = day_start_seconds(day);
    start.has_table = false;
    start.splash = RecordedSplash::None;
    // The menu is up well before half a second; the button acts on its release.
    return recording_header(start) + "wait 500\nmove " + std::to_string(x) + " " + std::to_string(y) +
           "\ndown left\nwait 100\nup left\n";
}
