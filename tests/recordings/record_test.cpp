// record_test.cpp: the lines of a recorded session, and the runner reading
// back every key the recorder can write.
#include <gtest/gtest.h>

#include "recordings/key_names.h"
#include "recordings/record.h"
#include "recordings/script.h"

namespace {

TEST(Record, EventsBecomeScriptLines) {
    const struct {
        HostEvent event;
        const char* line;
    } cases[] = {
        {{HostEventType::PointerMove, 12, 34, 0, 0}, "move 12 34"},
        {{HostEventType::PointerMove, -5, 400, 0, 0}, "move 0 349"},   // kept on the screen, as the driver does
        {{HostEventType::ButtonDown, 0, 0, 0, 0}, "down left"},
        {{HostEventType::ButtonUp, 0, 0, 1, 0}, "up right"},
        {{HostEventType::ButtonDown, 0, 0, 2, 0}, "down middle"},
        {{HostEventType::Key, 0, 0, 0, 'a'}, "key 'a'"},
        {{HostEventType::Key, 0, 0, 0, ' '}, "key ' '"},
        {{HostEventType::Key, 0, 0, 0, '\''}, "key 39"},
        {{HostEventType::Key, 0, 0, 0, 130}, "key 130"},
        {{HostEventType::Key, 0, 0, 0, 13}, "key Enter"},
        {{HostEventType::Key, 0, 0, 0, 339}, "key Delete"},
        {{HostEventType::Key, 0, 0, 0, 256 + 134}, "key F12"},
        {{HostEventType::Close, 0, 0, 0, 0}, "close"},
    };
    for (const auto& c : cases) EXPECT_EQ(script_line(c.event), c.line);
}

TEST(Record, TheStartTimeIsGivenAsTheRunnerReadsIt) {
    EXPECT_EQ(script_time(0), "1970-01-01T00:00:00");
    EXPECT_EQ(script_time(762865230), "1994-03-05T11:00:30");
}

// What the recorder writes for a key, read by the runner's parser.
int key_read_back(const std::string& line) {
    Script script;
    std::string error;
    EXPECT_TRUE(parse_script(line + "\n", "rec", &script, &error)) << line << ": " << error;
    if (script.actions.size() != 1) return -1;
    EXPECT_EQ(script.actions[0].event.type, HostEventType::Key) << line;
    return script.actions[0].event.key;
}

HostEvent key_event(int code) { return {HostEventType::Key, 0, 0, 0, code}; }

TEST(Record, EveryKeyNameIsWrittenAndReadBack) {
    ASSERT_FALSE(key_names().empty());
    for (const KeyName& key : key_names()) {
        const std::string line = script_line(key_event(key.code));
        EXPECT_EQ(line, std::string("key ") + key.name);
        EXPECT_EQ(key_read_back(line), key.code) << line;
        EXPECT_EQ(key_code_of_name(key.name), key.code);
    }
}

// Every getkey code, named, quoted or as a number, comes back as itself.
TEST(Record, EveryKeyCodeIsReadBackAsItself) {
    for (int code = 1; code < 512; ++code) {
        if (code == 256) continue;  // no key: 256 plus a scan code of 0
        const std::string line = script_line(key_event(code));
        EXPECT_EQ(key_read_back(line), code) << line;
    }
}

}  // namespace
