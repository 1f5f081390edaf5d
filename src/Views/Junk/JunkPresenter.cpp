/*
 * Derives the Junk page's state from the view model. Changes to the items go through updateRows,
 * which rebuilds the rows and the byte total and then calls update; scan, access and selection
 * changes go straight to update, which picks the content and from it the title and subtitle. User
 * actions are only passed on to the view model.
 */
#include "Views/Junk/JunkPresenter.h"

#include "Models/ByteFormatting.h"
#include "Views/PresenterBindings.h"

namespace tovrel {

JunkPresenter::JunkPresenter(QObject *parent)
    : QObject(parent), m_rows([](const JunkCategoryRow &row) { return row.category(); })
{
    // With no view model yet, this sets the waiting title and "Nothing selected", so the page has
    // texts from the start.
    update();
}

void JunkPresenter::setFiles(LargeFilesViewModel *files)
{
    if (!repoint(this, m_files, files)) {
        return;
    }
    if (m_files) {
        connectEach(m_files.get(),
                    {&LargeFilesViewModel::isScanningSystemDataChanged,
                     &LargeFilesViewModel::hasCompletedStaleScanChanged,
                     &LargeFilesViewModel::hasCompletedSystemDataScanChanged,
                     &LargeFilesViewModel::fullDiskAccessStatusChanged,
                     &LargeFilesViewModel::selectionTotalsChanged},
                    this, &JunkPresenter::update);
        connect(m_files, &LargeFilesViewModel::systemDataItemsChanged, this, &JunkPresenter::updateRows);
    }
    emit filesChanged();
    // Runs for a null view model too: the rows empty, the total drops to 0 and the content falls
    // back to Scanning.
    updateRows();
}

JunkPresenter::Content JunkPresenter::currentContent() const
{
    const LargeFilesViewModel *files = m_files;
    if (!files || files->isScanningSystemData()) {
        return Scanning;
    }
    // Items already found win over missing access, and so does a finished stale scan; the prompt
    // is for when there is nothing to show and access is not granted.
    if (files->systemDataItems().isEmpty() && !files->hasCompletedStaleScan() &&
        files->fullDiskAccessStatus() != FullDiskAccessStatus::granted) {
        return AccessPrompt;
    }
    if (!files->systemDataItems().isEmpty()) {
        return Findings;
    }
    // "No junk left" only once a System Data scan has looked.
    return files->hasCompletedSystemDataScan() ? Empty : Scanning;
}

void JunkPresenter::update()
{
    const Content content = currentContent();
    change(this, m_content, content, &JunkPresenter::contentChanged);
    switch (content) {
    case Findings:
        change(this, m_title, ByteFormatting::string(m_junkBytes) + QStringLiteral(" of junk"),
               &JunkPresenter::titleChanged);
        change(this, m_subtitle, QStringLiteral("Your Mac rebuilds caches as it needs them."),
               &JunkPresenter::subtitleChanged);
        break;
    case Empty:
        change(this, m_title, QStringLiteral("No junk left"), &JunkPresenter::titleChanged);
        change(this, m_subtitle, QStringLiteral("Nice and tidy."), &JunkPresenter::subtitleChanged);
        break;
    case Scanning:
    case AccessPrompt:
        // The prompt brings its own title.
        change(this, m_title, QStringLiteral("Looking for junk"), &JunkPresenter::titleChanged);
        change(this, m_subtitle, QString(), &JunkPresenter::subtitleChanged);
        break;
    }
    const qint64 selectedCount = m_files ? m_files->selectedItemsCount() : 0;
    // A count above 0 implies a view model, so the second branch may dereference m_files.
    change(this, m_clearTitle,
           selectedCount < 1
               ? QStringLiteral("Nothing selected")
               : QStringLiteral("Clear ") + ByteFormatting::string(m_files->selectedItemsBytes()),
           &JunkPresenter::clearTitleChanged);
    change(this, m_canClear, selectedCount > 0, &JunkPresenter::canClearChanged);
}

void JunkPresenter::updateRows()
{
    QList<JunkCategoryRow> rows;
    qint64 junkBytes = 0;
    if (m_files) {
        for (const SystemDataCategorySummary &summary : m_files->systemDataCategories()) {
            // Device backups stay out of the title's total but still get a row: 300 MB of caches
            // and 5 GB of backups give a title of 300 MB over two rows.
            if (summary.category != SystemDataCategory::iosBackups) {
                junkBytes += summary.totalBytes;
            }
            if (summary.totalBytes > 0) {
                rows.append(JunkCategoryRow(summary));
            }
        }
    }
    // Must be set before update, which writes it into the title.
    m_junkBytes = junkBytes;
    m_rows.apply(std::move(rows));
    update();
}

void JunkPresenter::pageShown()
{
    if (m_files) {
        m_files->setSelectedTab(LargeFilesTab::systemData);
    }
}

void JunkPresenter::toggleCategory(const QString &category)
{
    if (m_files) {
        m_files->toggleSelectAllInCategory(category);
    }
}

} // namespace tovrel
