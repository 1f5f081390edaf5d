/*
 * Derives what the activity page shows from the view model, computing the values on read and
 * storing only the alert texts. The view model's signals are passed on as this object's own, so
 * one sampleChanged makes the page reread the cards and the explainer together. Without a view
 * model the getters fall back to a default sample or to fixed values. For the alerts, a change of
 * a pending value rebuilds the texts, and confirm or clear empties that value again.
 */
#include "Views/Diagnostics/DiagnosticsViewState.h"

#include "Models/ByteFormatting.h"
#include "Models/FixedDecimal.h"
#include "Views/Components/UsageCharts.h"
#include "Views/Diagnostics/MemoryKindCard.h"
#include "Views/PresenterBindings.h"
#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/SystemStyle.h"

#include <algorithm>

namespace tovrel {

namespace {

// Both limits are inclusive: exactly 80 or 25 percent already takes the warning colour.
constexpr double busyProcessorPercent = 80;
constexpr double busyKernelTaskPercent = 25;
// The kernel task's bar never shrinks below a sliver, so an idle kernel still shows where it is.
constexpr double smallestKernelTaskFraction = 0.03;

// Takes a percentage, not a fraction: 12.3 gives 12.3%, while 0.123 would show as 0.1%.
QString percentText(double percent)
{
    return fixedDecimal(percent, 1) + QLatin1Char('%');
}

} // namespace

DiagnosticsViewState::DiagnosticsViewState(QObject *parent) : QObject(parent) {}

void DiagnosticsViewState::setViewModel(DiagnosticsViewModel *viewModel)
{
    // A false result from repoint ends the call here, with no connections made and no signals
    // sent.
    if (!repoint(this, m_viewModel, viewModel)) {
        return;
    }
    if (viewModel) {
        connect(viewModel, &DiagnosticsViewModel::isLiveMonitoringChanged, this,
                &DiagnosticsViewState::liveChanged);
        connect(viewModel, &DiagnosticsViewModel::statusBannerMessageChanged, this,
                &DiagnosticsViewState::statusChanged);
        connect(viewModel, &DiagnosticsViewModel::snapshotChanged, this,
                &DiagnosticsViewState::sampleChanged);
        connect(viewModel, &DiagnosticsViewModel::pendingQuitPromptChanged, this,
                &DiagnosticsViewState::updateQuitProcessTexts);
        connect(viewModel, &DiagnosticsViewModel::pendingQuitGroupPromptChanged, this,
                &DiagnosticsViewState::updateQuitGroupTexts);
        connect(viewModel, &DiagnosticsViewModel::pendingTrashAgentChanged, this,
                &DiagnosticsViewState::updateTrashAgentTexts);
    }
    // The connections report only later changes, so every group is announced once for the values
    // the new view model already holds. This also runs for a null pointer, which sends the page
    // back to its defaults: the pending flags then read false, while the stored alert texts stay.
    emit viewModelChanged();
    emit liveChanged();
    emit statusChanged();
    emit sampleChanged();
    updateQuitProcessTexts();
    updateQuitGroupTexts();
    updateTrashAgentTexts();
}

const SystemTelemetrySnapshot &DiagnosticsViewState::snapshot() const
{
    // m_noSample is a member, so the reference returned without a view model stays valid after the
    // call. The QPointer turns null by itself when the view model is destroyed, which leads to the
    // same fallback.
    return m_viewModel ? m_viewModel->snapshot() : m_noSample;
}

// Header.

bool DiagnosticsViewState::isLive() const
{
    return m_viewModel && m_viewModel->isLiveMonitoring();
}

QString DiagnosticsViewState::liveTitle() const
{
    // The 2s is part of a fixed text and is not read from the view model.
    return isLive() ? QStringLiteral("Live (2s)") : QStringLiteral("Paused");
}

QString DiagnosticsViewState::liveSymbol() const
{
    // The symbol runs opposite to the title: pause while live, play while paused.
    return isLive() ? QStringLiteral("pause.fill") : QStringLiteral("play.fill");
}

QColor DiagnosticsViewState::liveDotColor() const
{
    return isLive() ? m_colors.healthy : SystemStyle::secondaryLabel();
}

// Status banner.

bool DiagnosticsViewState::hasStatus() const
{
    // A message that is present but empty still counts as a status; only an absent one gives
    // false.
    return m_viewModel && m_viewModel->statusBannerMessage().has_value();
}

QString DiagnosticsViewState::statusText() const
{
    // hasStatus has to be asked first: it rules out both a null view model and an empty optional
    // before the dereference.
    return hasStatus() ? *m_viewModel->statusBannerMessage() : QString();
}

// Processor card.

QString DiagnosticsViewState::loadAverageText() const
{
    return QStringLiteral("Load Avg: ") + fixedDecimal(snapshot().cpu.loadAverage1m, 2);
}

QString DiagnosticsViewState::cpuFigure() const
{
    return percentText(snapshot().cpu.totalActivePercent());
}

QString DiagnosticsViewState::userFigure() const
{
    return percentText(snapshot().cpu.userPercent);
}

QString DiagnosticsViewState::systemFigure() const
{
    return percentText(snapshot().cpu.systemPercent);
}

QColor DiagnosticsViewState::sparklineColor() const
{
    // Compares the total itself, not the rounded text that cpuFigure makes from it.
    return snapshot().cpu.totalActivePercent() >= busyProcessorPercent ? m_colors.warning
                                                                       : m_colors.brandPrimary;
}

// Heat card.

QString DiagnosticsViewState::thermalBadgeText() const
{
    return shortLabel(snapshot().thermal);
}

int DiagnosticsViewState::thermalBadgeTone() const
{
    // Heat not measured is no good news either.
    const ThermalLevel thermal = snapshot().thermal;
    return thermal == ThermalLevel::unreadable ? BadgeTone::Neutral
                                               : BadgeTone::forSeverity(severity(thermal));
}

QString DiagnosticsViewState::thermalSentence() const
{
    return explanation(snapshot().thermal);
}

QString DiagnosticsViewState::kernelTaskFigure() const
{
    return percentText(snapshot().kernelTaskCPUPercent);
}

QColor DiagnosticsViewState::kernelTaskFigureColor() const
{
    // Uses the same limit as kernelTaskBarColor, so figure and bar change to the warning colour at
    // the same reading. Below it the figure is ordinary label text, while the bar has the healthy
    // colour.
    return snapshot().kernelTaskCPUPercent >= busyKernelTaskPercent ? m_colors.warning
                                                                    : SystemStyle::primaryLabel();
}

QColor DiagnosticsViewState::kernelTaskBarColor() const
{
    return snapshot().kernelTaskCPUPercent >= busyKernelTaskPercent ? m_colors.warning : m_colors.healthy;
}

double DiagnosticsViewState::kernelTaskBarFraction() const
{
    // Turns the percentage into a share of the bar and keeps it between 0.03 and 1: readings of 0
    // and 2 both give 0.03, 25 gives 0.25, and 150 stops at 1.0 instead of running past the end.
    return std::min(std::max(snapshot().kernelTaskCPUPercent / 100, smallestKernelTaskFraction), 1.0);
}

// Memory pressure card.

QString DiagnosticsViewState::pressureBadgeText() const
{
    return rawValue(snapshot().memory.pressureLevel);
}

int DiagnosticsViewState::pressureBadgeTone() const
{
    return BadgeTone::forSeverity(severity(snapshot().memory.pressureLevel));
}

QString DiagnosticsViewState::memoryUsedText() const
{
    return ByteFormatting::memory(snapshot().memory.usedBytes());
}

QString DiagnosticsViewState::memoryTotalText() const
{
    return QStringLiteral("/ ") + ByteFormatting::memory(snapshot().memory.physicalTotalBytes);
}

QString DiagnosticsViewState::swapText() const
{
    return QStringLiteral("Swap: ") + ByteFormatting::memory(snapshot().memory.swapUsedBytes);
}

QVariantList DiagnosticsViewState::memorySegments() const
{
    // The segments carry byte counts, not shares; memoryTotal, which the page reads as
    // memoryBarTotal, is the scale that goes with them. Kinds, order and colours match the cards
    // of memoryKinds, so a change here needs the same change there.
    const MemoryMetrics &memory = snapshot().memory;
    const auto segment = [](const char *label, quint64 bytes, const QColor &color) {
        return QVariant::fromValue(
            UsageCharts::segment(QString::fromLatin1(label), static_cast<double>(bytes), color));
    };
    return {segment("App", memory.appMemoryBytes, m_colors.brandPrimary),
            segment("Wired", memory.wiredBytes, m_colors.advisory),
            segment("Compressed", memory.compressedBytes, m_colors.compressed),
            segment("Cached", memory.cachedFilesBytes, m_colors.healthy)};
}

double DiagnosticsViewState::memoryTotal() const
{
    // The lower bound keeps the division in memoryKinds defined when the physical total is 0: 0
    // bytes then give 0 / 1 * 100 = 0 instead of NaN.
    return std::max(static_cast<double>(snapshot().memory.physicalTotalBytes), 1.0);
}

// Memory explainer.

QString DiagnosticsViewState::explainerHeadline() const
{
    return QStringLiteral("Where Is Your ") + ByteFormatting::memory(snapshot().memory.usedBytes()) +
           QStringLiteral(" of Memory Going?");
}

QString DiagnosticsViewState::explainerCaption() const
{
    const MemoryMetrics &memory = snapshot().memory;
    return ByteFormatting::memory(memory.physicalTotalBytes) + QStringLiteral(" Unified Memory • ") +
           QString::number(memory.headroomPercent) + QStringLiteral("% Headroom");
}

QVariantList DiagnosticsViewState::memoryKinds() const
{
    const MemoryMetrics &memory = snapshot().memory;
    const double total = memoryTotal();
    // Works out the share from the unformatted byte count: 4 GiB of a 16 GiB total is 4 / 16 *
    // 100, shown as 25.0% of total. The texts are decoded as UTF-8 because some explanations hold
    // an em dash, which Latin-1 does not have.
    const auto card = [total](const char *title, const QColor &color, quint64 bytes,
                              const char *explanation) {
        return QVariant::fromValue(MemoryKindCard{
            .title = QString::fromUtf8(title),
            .color = color,
            .bytesText = ByteFormatting::memory(bytes),
            .percentText =
                fixedDecimal(static_cast<double>(bytes) / total * 100, 1) + QStringLiteral("% of total"),
            .explanation = QString::fromUtf8(explanation),
        });
    };
    return {
        card("App Memory", m_colors.brandPrimary, memory.appMemoryBytes,
             "Active apps, browser tabs, simulators & dev servers. Closing unused apps frees this right "
             "away."),
        card("Wired Memory", m_colors.advisory, memory.wiredBytes,
             "Kernel, GPU buffers & Docker/Android VMs — locked in RAM and cannot be paged out while open."),
        card("Compressed", m_colors.compressed, memory.compressedBytes,
             "Inactive app pages squeezed in RAM so apps resume fast without hitting SSD swap."),
        card("Cached Files", m_colors.healthy, memory.cachedFilesBytes,
             "Healthy spare file cache — macOS frees this automatically the instant any app needs RAM."),
    };
}

QString DiagnosticsViewState::noteLead()
{
    return QStringLiteral("Why fake \"RAM cleaners\" hurt performance: ");
}

QString DiagnosticsViewState::noteBody() const
{
    // This sum comes from the view model and not from the snapshot, but the property is announced
    // with sampleChanged, so the page rereads it with each sample. Without a view model it counts
    // as 0.
    const quint64 attributed = m_viewModel ? m_viewModel->totalAttributedProcessRAMBytes() : 0;
    return QStringLiteral("Forcing macOS to purge Cached Files deletes pre-loaded app data, causing slower "
                          "launches and extra SSD wear. Running app processes currently account for ~") +
           ByteFormatting::memory(attributed) + QStringLiteral(" RSS (grouped by app below).");
}

QString DiagnosticsViewState::noteRichText() const
{
    const auto run = [](const QString &text, const QColor &color, int weight) {
        // HexArgb keeps the alpha of the label colours, which the shorter form drops. Escaping
        // makes any markup character in the text show as written. All three values go in through
        // one arg call, so a percent sign followed by a digit in the text is not taken for a
        // placeholder.
        return QStringLiteral("<span style=\"color:%1; font-weight:%2\">%3</span>")
            .arg(color.name(QColor::HexArgb), QString::number(weight), text.toHtmlEscaped());
    };
    return run(noteLead(), SystemStyle::primaryLabel(), 600) +
           run(noteBody(), SystemStyle::secondaryLabel(), 400);
}

// Alerts.

bool DiagnosticsViewState::isQuitProcessPending() const
{
    // Asks the same reader that confirm uses, so a pending value of the wrong shape raises no
    // alert.
    return m_viewModel && quitProcessPrompt(m_viewModel->pendingQuitPrompt()).has_value();
}

bool DiagnosticsViewState::isQuitGroupPending() const
{
    return m_viewModel && quitGroupPrompt(m_viewModel->pendingQuitGroupPrompt()).has_value();
}

bool DiagnosticsViewState::isTrashAgentPending() const
{
    return m_viewModel && trashAgentPrompt(m_viewModel->pendingTrashAgent()).has_value();
}

void DiagnosticsViewState::updateQuitProcessTexts()
{
    // The texts are replaced only when a prompt can be read, so clearing the pending value leaves
    // the last ones in place. The signal is sent either way, because isQuitProcessPending shares
    // it and has to be reread when the prompt goes.
    if (m_viewModel) {
        if (const auto prompt = quitProcessPrompt(m_viewModel->pendingQuitPrompt())) {
            m_quitProcessTexts = confirmationTexts(*prompt);
        }
    }
    emit quitProcessPromptChanged();
}

// Follows updateQuitProcessTexts, with a signal of its own so that a group prompt does not make
// the page reread the other alerts.
void DiagnosticsViewState::updateQuitGroupTexts()
{
    if (m_viewModel) {
        if (const auto prompt = quitGroupPrompt(m_viewModel->pendingQuitGroupPrompt())) {
            m_quitGroupTexts = confirmationTexts(*prompt);
        }
    }
    emit quitGroupPromptChanged();
}

void DiagnosticsViewState::updateTrashAgentTexts()
{
    if (m_viewModel) {
        if (const auto agent = trashAgentPrompt(m_viewModel->pendingTrashAgent())) {
            m_trashAgentTexts = confirmationTexts(*agent);
        }
    }
    emit trashAgentPromptChanged();
}

void DiagnosticsViewState::confirm(Prompt prompt)
{
    // The pending value is read afresh for each answer. If it is gone or has another shape,
    // nothing is carried out and only the clearing below takes place.
    if (!m_viewModel) {
        return;
    }
    switch (prompt) {
    case QuitProcess:
        if (const auto pending = quitProcessPrompt(m_viewModel->pendingQuitPrompt())) {
            m_viewModel->executeQuitProcess(pending->pid, pending->name, pending->force, pending->startTicks);
        }
        break;
    case QuitProcessGroup:
        if (const auto pending = quitGroupPrompt(m_viewModel->pendingQuitGroupPrompt())) {
            m_viewModel->executeQuitProcessGroup(pending->pids, pending->name, pending->force,
                                                 pending->pidStartTicks);
        }
        break;
    case TrashAgent:
        if (const auto pending = trashAgentPrompt(m_viewModel->pendingTrashAgent())) {
            // Runs on without the alert, which closes at once.
            m_viewModel->unloadAndTrashLaunchAgent(*pending);
        }
        break;
    }
    // Clearing comes last, since the request above is built from the pending value.
    clear(prompt);
}

void DiagnosticsViewState::clear(Prompt prompt)
{
    if (!m_viewModel) {
        return;
    }
    switch (prompt) {
    case QuitProcess:
        // A default QVariant is the empty state, for which the prompt readers return none. Only
        // the value of the given alert is reset; the other two stay as they are.
        m_viewModel->setPendingQuitPrompt({});
        break;
    case QuitProcessGroup:
        m_viewModel->setPendingQuitGroupPrompt({});
        break;
    case TrashAgent:
        m_viewModel->setPendingTrashAgent({});
        break;
    }
}

void DiagnosticsViewState::clearAll()
{
    // Nothing is carried out here: unanswered prompts are dropped, and a removal that confirm has
    // already started is not called off.
    clear(QuitProcess);
    clear(QuitProcessGroup);
    clear(TrashAgent);
}

} // namespace tovrel
