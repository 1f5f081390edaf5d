import QtQuick
import Tovrel

// Reads what the screens read of the view models, and writes back as they do.
Item {
    id: root

    required property DiagnosticsViewModel diagnostics
    required property OverviewViewModel overview

    readonly property real diskTotal: diagnostics.snapshot.disk.totalBytes
    readonly property real cpuTotal: diagnostics.snapshot.cpu.totalActivePercent
    readonly property string pressure: diagnostics.snapshot.memory.pressureLevel
    readonly property string thermal: diagnostics.snapshot.thermal
    readonly property int snapshotProcessCount: diagnostics.snapshot.processes.length
    readonly property int processCount: diagnostics.filteredProcesses.count
    readonly property real overviewDisk: overview.diskSpace.totalBytes
    readonly property bool overviewUpdatedIsUndefined: overview.lastUpdated === undefined
    readonly property string access: overview.fullDiskAccess

    function quitFirstGroup() {
        const group = groups.itemAt(0)
        diagnostics.pendingQuitGroupPrompt = {
            pids: group.pids, name: group.name, force: false, pidStartTicks: group.pidStartTicks
        }
        const prompt = diagnostics.pendingQuitGroupPrompt
        diagnostics.executeQuitProcessGroup(prompt.pids, prompt.name, prompt.force, prompt.pidStartTicks)
        diagnostics.pendingQuitGroupPrompt = undefined
    }

    function removeFirstAgent() {
        diagnostics.pendingTrashAgent = agents.itemAt(0).record
        diagnostics.startUnloadAndTrashLaunchAgent(diagnostics.pendingTrashAgent)
    }

    Column {
        Repeater {
            model: root.diagnostics.filteredProcesses
            delegate: Text {
                required property int pid
                required property string name
                objectName: "process-" + pid
                text: name + " " + pid
            }
        }
        Repeater {
            id: groups
            model: root.diagnostics.topCPUAppGroups
            delegate: Item {
                required property string name
                required property var pids
                required property var pidStartTicks
            }
        }
        Repeater {
            id: agents
            model: root.diagnostics.launchAgents
            delegate: Text {
                required property var record
                required property string label
                text: label
            }
        }
    }
}
