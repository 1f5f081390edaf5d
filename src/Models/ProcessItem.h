#pragma once

#include <QString>

#include <optional>

namespace tovrel {

// One process of a sample. Identified by its process id.
struct ProcessItem
{
    qint32 pid = 0;
    qint32 parentPID = 0;
    quint32 uid = 0; // owning user
    QString name{};
    QString groupName{};
    QString plainEnglishRole{};
    QString executablePath{}; // as the process table gives it
    std::optional<QString> bundleIdentifier{};
    std::optional<QString> bundleURL{};
    double cpuPercent = 0.0;
    quint64 memoryBytes = 0; // resident
    QString stateCode{};     // such as "R", "S", "U", "T", "Z" with modifiers
    // Start time in clock ticks after boot, 0 when the sample could not read it: with the pid it tells this
    // process from a later one that took over the id, so a quit confirmed late reaches only this one.
    quint64 startTicks = 0;
    bool isGUIApp = false;
    bool isKernelTask = false;
    bool isUnresponsiveSuspected = false;
    bool isProtectedSystemProcess = false;
    // The user id and process id of this program, set by the sampler so that the record can answer
    // canUserQuit without asking the system; while unknown, nothing may be quit.
    std::optional<quint32> programUID{};
    std::optional<qint32> programPID{};

    QString stateDescription() const;
    // Never the kernel task, a protected or exited process, another user's process or this program.
    bool canUserQuit() const;
    // This program's own process, by its id: another instance of the program is another application.
    bool isThisProgram() const { return programPID.has_value() && pid == *programPID; }
    // The owning bundle when there is one, else the executable.
    QString revealURL() const { return bundleURL.value_or(executablePath); }
};

} // namespace tovrel
