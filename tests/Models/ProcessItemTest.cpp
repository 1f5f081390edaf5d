#include "Models/ProcessItem.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

constexpr quint32 programUser = 501;
constexpr qint32 programProcess = 4242;

ProcessItem process(const char *stateCode)
{
    return ProcessItem{.pid = 1234,
                       .uid = programUser,
                       .name = QStringLiteral("Tool"),
                       .executablePath = QStringLiteral("/Applications/Tool.app/Contents/MacOS/Tool"),
                       .stateCode = QString::fromUtf8(stateCode),
                       .programUID = programUser,
                       .programPID = programProcess};
}

TEST(ProcessItemTest, DescribesTheStateByItsFirstLetter)
{
    const std::pair<const char *, const char *> cases[] = {
        {"R", "Running"},     {"R+", "Running"}, {"S", "Active"},  {"Ss", "Active"},
        {"I", "Active"},      {"", "Active"},    {"T", "Stopped"}, {"Z+", "Exited"},
        {"U", "Kernel Wait"}, {"r", "Active"},   {"SR", "Active"},
    };
    for (const auto &[state, description] : cases) {
        EXPECT_EQ(process(state).stateDescription(), QString::fromUtf8(description)) << state;
    }
    ProcessItem unresponsive = process("Z");
    unresponsive.isUnresponsiveSuspected = true;
    EXPECT_EQ(unresponsive.stateDescription(), QStringLiteral("Not Responding"));
}

TEST(ProcessItemTest, OnlyTheUsersOwnLiveProcessesMayBeQuit)
{
    struct Case
    {
        const char *what;
        ProcessItem item;
        bool canQuit;
    };
    const auto changed = [](auto change) {
        ProcessItem item = process("S");
        change(item);
        return item;
    };
    const Case cases[] = {
        {"own sleeping process", process("S"), true},
        {"stopped process", process("T"), true},
        {"exited process", process("Z+"), false},
        {"kernel task", changed([](ProcessItem &p) { p.isKernelTask = true; }), false},
        {"protected system process", changed([](ProcessItem &p) { p.isProtectedSystemProcess = true; }),
         false},
        {"another user's process", changed([](ProcessItem &p) { p.uid = 0; }), false},
        {"this program itself", changed([](ProcessItem &p) { p.pid = programProcess; }), false},
        {"program's user unknown", changed([](ProcessItem &p) { p.programUID.reset(); }), false},
        {"program's process unknown", changed([](ProcessItem &p) { p.programPID.reset(); }), false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.item.canUserQuit(), c.canQuit) << c.what;
    }
}

TEST(ProcessItemTest, RevealsTheBundleWhenThereIsOne)
{
    ProcessItem item = process("S");
    EXPECT_EQ(item.revealURL(), QStringLiteral("/Applications/Tool.app/Contents/MacOS/Tool"));
    item.bundleURL = QStringLiteral("/Applications/Tool.app");
    EXPECT_EQ(item.revealURL(), QStringLiteral("/Applications/Tool.app"));
}

} // namespace
} // namespace tovrel
