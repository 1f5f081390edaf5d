/*
 * Flattens an action of a finding, whose kind is a variant, into a case name and a map that QML
 * can read. The constructor copies the plain fields, then describe() visits the kind and its
 * result is moved into the members. Only the two quit cases use the table of process starts,
 * looking each pid up in it.
 */
#include "ViewModels/Gadgets/DiagnosticActionGadget.h"

#include "ViewModels/Gadgets/LaunchAgentGadget.h"

#include <type_traits>

namespace tovrel {

namespace {

using namespace DiagnosticActionKindCase;

struct KindAndPayload
{
    QString kind;
    QVariantMap payload;
};

KindAndPayload describe(const DiagnosticActionKind &kind, const QHash<qint32, quint64> &startTicksByPID)
{
    // The branches have to be `if constexpr`: the lambda is compiled once per case, and each
    // branch names fields that other cases need not have.
    return std::visit(
        [&startTicksByPID](const auto &action) -> KindAndPayload {
            using Case = std::decay_t<decltype(action)>;
            if constexpr (std::is_same_v<Case, QuitProcess>) {
                // A pid missing from the table gets a start of 0, so the key is present in the map
                // either way.
                return {QStringLiteral("quitProcess"),
                        {{QStringLiteral("pid"), action.pid},
                         {QStringLiteral("name"), action.name},
                         {QStringLiteral("force"), action.force},
                         {QStringLiteral("startTicks"), startTicksByPID.value(action.pid, 0)}}};
            } else if constexpr (std::is_same_v<Case, QuitProcessGroup>) {
                // Runs parallel to the pids, so an unknown one adds 0 instead of being skipped:
                // pids 10 and 20 with only 10 known, at 500, give 500 and 0.
                QList<quint64> starts;
                for (const qint32 pid : action.pids) {
                    starts.append(startTicksByPID.value(pid, 0));
                }
                return {QStringLiteral("quitProcessGroup"),
                        {{QStringLiteral("pids"), QVariant::fromValue(action.pids)},
                         {QStringLiteral("name"), action.name},
                         {QStringLiteral("force"), action.force},
                         {QStringLiteral("pidStartTicks"), QVariant::fromValue(starts)}}};
            } else if constexpr (std::is_same_v<Case, RevealURL>) {
                return {QStringLiteral("revealURL"), {{QStringLiteral("url"), action.url}}};
            } else if constexpr (std::is_same_v<Case, InspectLaunchAgent>) {
                return {QStringLiteral("inspectLaunchAgent"),
                        {{QStringLiteral("agent"), QVariant::fromValue(LaunchAgentGadget(action.agent))}}};
            } else if constexpr (std::is_same_v<Case, OpenLargeFiles>) {
                return {QStringLiteral("openLargeFiles"), {}};
            } else if constexpr (std::is_same_v<Case, OpenUnusedApps>) {
                return {QStringLiteral("openUnusedApps"), {}};
            } else {
                // Stops the build when a new case is added to the variant without a branch here,
                // instead of labelling it as login items.
                static_assert(std::is_same_v<Case, OpenLoginItemsSettings>);
                return {QStringLiteral("openLoginItemsSettings"), {}};
            }
        },
        kind);
}

} // namespace

DiagnosticActionGadget::DiagnosticActionGadget(const DiagnosticAction &action,
                                               const QHash<qint32, quint64> &startTicksByPID)
    : m_id(action.id.toString(QUuid::WithoutBraces)), m_title(action.title),
      m_systemImage(action.systemImage), m_isDestructive(action.isDestructive)
{
    KindAndPayload described = describe(action.kind, startTicksByPID);
    m_kind = std::move(described.kind);
    m_payload = std::move(described.payload);
}

} // namespace tovrel
