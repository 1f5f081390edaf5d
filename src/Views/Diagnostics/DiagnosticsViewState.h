#pragma once

#include "Models/SystemTelemetrySnapshot.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "Views/Theme/DS.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The rules of the activity sheet's page: the header's live switch, the status banner, the texts and
// colours of the telemetry cards and the memory explainer from the latest sample, and the three alerts
// that confirm every quit and launch-agent removal the page raises through the view model's pending
// values.
class DiagnosticsViewState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        tovrel::DiagnosticsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    Q_PROPERTY(bool isLive READ isLive NOTIFY liveChanged)
    Q_PROPERTY(QString liveTitle READ liveTitle NOTIFY liveChanged)
    Q_PROPERTY(QString liveSymbol READ liveSymbol NOTIFY liveChanged)
    Q_PROPERTY(QColor liveDotColor READ liveDotColor NOTIFY liveChanged)

    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)

    Q_PROPERTY(QString loadAverageText READ loadAverageText NOTIFY sampleChanged)
    Q_PROPERTY(QString cpuFigure READ cpuFigure NOTIFY sampleChanged)
    Q_PROPERTY(QString userFigure READ userFigure NOTIFY sampleChanged)
    Q_PROPERTY(QString systemFigure READ systemFigure NOTIFY sampleChanged)
    Q_PROPERTY(QColor sparklineColor READ sparklineColor NOTIFY sampleChanged)

    Q_PROPERTY(QString thermalBadgeText READ thermalBadgeText NOTIFY sampleChanged)
    Q_PROPERTY(int thermalBadgeTone READ thermalBadgeTone NOTIFY sampleChanged)
    Q_PROPERTY(QString thermalSentence READ thermalSentence NOTIFY sampleChanged)
    Q_PROPERTY(QString kernelTaskFigure READ kernelTaskFigure NOTIFY sampleChanged)
    Q_PROPERTY(QColor kernelTaskFigureColor READ kernelTaskFigureColor NOTIFY sampleChanged)
    Q_PROPERTY(QColor kernelTaskBarColor READ kernelTaskBarColor NOTIFY sampleChanged)
    Q_PROPERTY(double kernelTaskBarFraction READ kernelTaskBarFraction NOTIFY sampleChanged)

    Q_PROPERTY(QString pressureBadgeText READ pressureBadgeText NOTIFY sampleChanged)
    Q_PROPERTY(int pressureBadgeTone READ pressureBadgeTone NOTIFY sampleChanged)
    Q_PROPERTY(QString memoryUsedText READ memoryUsedText NOTIFY sampleChanged)
    Q_PROPERTY(QString memoryTotalText READ memoryTotalText NOTIFY sampleChanged)
    Q_PROPERTY(QString swapText READ swapText NOTIFY sampleChanged)
    Q_PROPERTY(QVariantList memorySegments READ memorySegments NOTIFY sampleChanged)
    Q_PROPERTY(double memoryBarTotal READ memoryTotal NOTIFY sampleChanged)

    Q_PROPERTY(QString explainerHeadline READ explainerHeadline NOTIFY sampleChanged)
    Q_PROPERTY(QString explainerCaption READ explainerCaption NOTIFY sampleChanged)
    Q_PROPERTY(QVariantList memoryKinds READ memoryKinds NOTIFY sampleChanged)
    Q_PROPERTY(QString noteLead READ noteLead CONSTANT)
    Q_PROPERTY(QString noteBody READ noteBody NOTIFY sampleChanged)
    Q_PROPERTY(QString noteRichText READ noteRichText NOTIFY sampleChanged)

    Q_PROPERTY(bool isQuitProcessPending READ isQuitProcessPending NOTIFY quitProcessPromptChanged)
    Q_PROPERTY(
        tovrel::ConfirmationTexts quitProcessTexts READ quitProcessTexts NOTIFY quitProcessPromptChanged)
    Q_PROPERTY(bool isQuitGroupPending READ isQuitGroupPending NOTIFY quitGroupPromptChanged)
    Q_PROPERTY(tovrel::ConfirmationTexts quitGroupTexts READ quitGroupTexts NOTIFY quitGroupPromptChanged)
    Q_PROPERTY(bool isTrashAgentPending READ isTrashAgentPending NOTIFY trashAgentPromptChanged)
    Q_PROPERTY(tovrel::ConfirmationTexts trashAgentTexts READ trashAgentTexts NOTIFY trashAgentPromptChanged)

public:
    // The three alerts. QML reaches enum keys only when they begin with a capital.
    enum Prompt {
        QuitProcess,
        QuitProcessGroup,
        TrashAgent,
    };
    Q_ENUM(Prompt)

    explicit DiagnosticsViewState(QObject *parent = nullptr);

    DiagnosticsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(DiagnosticsViewModel *viewModel);

    bool isLive() const;
    QString liveTitle() const;
    QString liveSymbol() const;
    QColor liveDotColor() const;

    bool hasStatus() const;
    QString statusText() const;

    QString loadAverageText() const;
    QString cpuFigure() const;
    QString userFigure() const;
    QString systemFigure() const;
    QColor sparklineColor() const;

    QString thermalBadgeText() const;
    int thermalBadgeTone() const;
    QString thermalSentence() const;
    QString kernelTaskFigure() const;
    QColor kernelTaskFigureColor() const;
    QColor kernelTaskBarColor() const;
    double kernelTaskBarFraction() const;

    QString pressureBadgeText() const;
    int pressureBadgeTone() const;
    QString memoryUsedText() const;
    QString memoryTotalText() const;
    QString swapText() const;
    // UsageSegment values of the pressure card's bar.
    QVariantList memorySegments() const;
    // The physical memory, at least 1: the share every memory figure is measured against.
    double memoryTotal() const;

    QString explainerHeadline() const;
    QString explainerCaption() const;
    // MemoryKindCard values, in the order shown.
    QVariantList memoryKinds() const;
    static QString noteLead();
    QString noteBody() const;
    // The note as one text of two runs: the lead in semibold and the primary colour, the body in the
    // secondary colour.
    QString noteRichText() const;

    bool isQuitProcessPending() const;
    ConfirmationTexts quitProcessTexts() const { return m_quitProcessTexts; }
    bool isQuitGroupPending() const;
    ConfirmationTexts quitGroupTexts() const { return m_quitGroupTexts; }
    bool isTrashAgentPending() const;
    ConfirmationTexts trashAgentTexts() const { return m_trashAgentTexts; }

    // The alert's action: carries out what its pending value asks, with the identity the value
    // carries, and clears it. A removal goes on after the alert has closed.
    Q_INVOKABLE void confirm(tovrel::DiagnosticsViewState::Prompt prompt);
    // The alert was answered or closed: its pending value goes.
    Q_INVOKABLE void clear(tovrel::DiagnosticsViewState::Prompt prompt);
    // The sheet closed: no prompt outlives it.
    Q_INVOKABLE void clearAll();

signals:
    void viewModelChanged();
    void liveChanged();
    void statusChanged();
    void sampleChanged();
    void quitProcessPromptChanged();
    void quitGroupPromptChanged();
    void trashAgentPromptChanged();

private:
    const SystemTelemetrySnapshot &snapshot() const;
    void updateQuitProcessTexts();
    void updateQuitGroupTexts();
    void updateTrashAgentTexts();

    const DSColors m_colors;
    const SystemTelemetrySnapshot m_noSample;
    QPointer<DiagnosticsViewModel> m_viewModel;
    // The texts of the last prompt of each alert, kept while the alert fades out.
    ConfirmationTexts m_quitProcessTexts;
    ConfirmationTexts m_quitGroupTexts;
    ConfirmationTexts m_trashAgentTexts;
};

} // namespace tovrel
