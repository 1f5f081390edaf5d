#include "Views/LargeFiles/LargeFilesPresenter.h"

#include "Models/ByteFormatting.h"
#include "Models/PathComponents.h"
#include "Models/ShownName.h"
#include "Platform/PathForms.h"
#include "Views/PresenterBindings.h"
#include "Views/Shelf/ShelfSortCycle.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace tovrel {

namespace {

constexpr std::array shownTabs{LargeFilesTab::staleFiles, LargeFilesTab::duplicates};
// Decimal megabytes.
constexpr std::array minimumSizes{qint64(50), qint64(100), qint64(250), qint64(500), qint64(1000)};
constexpr qint64 defaultMinimumSize = 100;

// The orders of the sort button's steps.
constexpr ShelfSortOrders<StaleFileSortOption> sortOrders{
    StaleFileSortOption::size, StaleFileSortOption::oldest, StaleFileSortOption::name};

template <typename Value, std::size_t count> int indexOf(const std::array<Value, count> &values, Value value)
{
    const auto found = std::find(values.cbegin(), values.cend(), value);
    return found == values.cend() ? -1 : static_cast<int>(found - values.cbegin());
}

template <typename Value, std::size_t count>
std::optional<Value> valueAt(const std::array<Value, count> &values, int index)
{
    if (index < 0 || index >= static_cast<int>(count)) {
        return std::nullopt;
    }
    return values[static_cast<std::size_t>(index)];
}

} // namespace

LargeFilesPresenter::LargeFilesPresenter(QObject *parent) : QObject(parent)
{
    update();
}

void LargeFilesPresenter::setFiles(LargeFilesViewModel *files)
{
    if (!repoint(this, m_files, files)) {
        return;
    }
    if (m_files) {
        connectEach(
            m_files.get(),
            {&LargeFilesViewModel::fullDiskAccessStatusChanged, &LargeFilesViewModel::staleFilesChanged,
             &LargeFilesViewModel::hasCompletedStaleScanChanged, &LargeFilesViewModel::isScanningStaleChanged,
             &LargeFilesViewModel::isScanningDuplicatesChanged, &LargeFilesViewModel::ageChanged,
             &LargeFilesViewModel::staleSortOrderChanged, &LargeFilesViewModel::staleTypeFilterChanged,
             &LargeFilesViewModel::minSizeMBChanged, &LargeFilesViewModel::customFoldersChanged,
             &LargeFilesViewModel::customFolderErrorChanged},
            this, &LargeFilesPresenter::update);
        connectEach(m_files.get(),
                    {&LargeFilesViewModel::selectedTabChanged,
                     &LargeFilesViewModel::filteredStaleFilesChanged,
                     &LargeFilesViewModel::duplicateGroupsChanged},
                    this, &LargeFilesPresenter::updateTiles);
    }
    emit filesChanged();
    updateTiles();
}

QStringList LargeFilesPresenter::tabTitles()
{
    return {QStringLiteral("Old files"), QStringLiteral("Duplicates")};
}

QStringList LargeFilesPresenter::tabIcons()
{
    return {QStringLiteral("Glass/icon-files"), QStringLiteral("Glass/icon-duplicates")};
}

QVariantList LargeFilesPresenter::ageChoices()
{
    QVariantList choices;
    for (const UnusedAge age : unusedAgeFileChoices()) {
        choices.append(rawValue(age));
    }
    return choices;
}

QStringList LargeFilesPresenter::typeOptions()
{
    return LargeFilesViewModel::staleTypeFilterOptions();
}

QStringList LargeFilesPresenter::minimumSizeOptions()
{
    QStringList options;
    for (const qint64 megabytes : minimumSizes) {
        options.append(megabytes == 1000 ? QStringLiteral("1 GB")
                                         : QString::number(megabytes) + QStringLiteral(" MB"));
    }
    return options;
}

QUrl LargeFilesPresenter::homeFolder()
{
    return QUrl::fromLocalFile(QDir::homePath());
}

qreal LargeFilesPresenter::topPadding(qreal pageHeight)
{
    return std::max(pageHeight * 0.5 - 372, 40.0);
}

void LargeFilesPresenter::update()
{
    const LargeFilesViewModel *files = m_files;
    if (!files) {
        change(this, m_title, currentTitle(), &LargeFilesPresenter::titleChanged);
        return;
    }
    change(this, m_showsAccessPrompt,
           files->staleFiles().isEmpty() && files->duplicateGroups().isEmpty() &&
               !files->hasCompletedStaleScan() && !files->isScanningStale() &&
               files->fullDiskAccessStatus() != FullDiskAccessStatus::granted,
           &LargeFilesPresenter::showsAccessPromptChanged);
    change(this, m_currentTab, indexOf(shownTabs, files->selectedTab()),
           &LargeFilesPresenter::currentTabChanged);
    change(this, m_title, currentTitle(), &LargeFilesPresenter::titleChanged);
    change(this, m_age, rawValue(files->age()), &LargeFilesPresenter::ageChanged);
    change(this, m_sortTitle, tovrel::title(shelfSort(sortOrders, files->staleSortOrder())),
           &LargeFilesPresenter::sortTitleChanged);
    change(this, m_isFiltered,
           files->staleTypeFilter() != StaleFileTypeFilter::all || files->minSizeMB() != defaultMinimumSize ||
               !files->customFolders().isEmpty(),
           &LargeFilesPresenter::isFilteredChanged);
    change(this, m_chosenType, static_cast<int>(typeOptions().indexOf(rawValue(files->staleTypeFilter()))),
           &LargeFilesPresenter::chosenTypeChanged);
    change(this, m_chosenMinimumSize, indexOf(minimumSizes, files->minSizeMB()),
           &LargeFilesPresenter::chosenMinimumSizeChanged);
    QStringList folderTitles;
    for (const QString &folder : files->customFolders()) {
        folderTitles.append(QStringLiteral("Stop scanning ") +
                            ShownName::name(lastPathComponent(PathForms::standardized(folder))));
    }
    change(this, m_folderTitles, folderTitles, &LargeFilesPresenter::folderTitlesChanged);
    change(this, m_folderError, files->customFolderError().value_or(QString()),
           &LargeFilesPresenter::folderErrorChanged);
}

QString LargeFilesPresenter::currentTitle() const
{
    const bool isDuplicates = this->isDuplicates();
    if (m_items.count() > 0) {
        return ByteFormatting::string(m_tileBytes) +
               (isDuplicates ? QStringLiteral(" of duplicates") : QStringLiteral(" of old files"));
    }
    if (isDuplicates) {
        return m_files && m_files->isScanningDuplicates() ? QStringLiteral("Comparing files")
                                                          : QStringLiteral("No duplicates");
    }
    // Nothing is "this old" before an old-file scan has looked.
    if (!m_files || m_files->isScanningStale() || !m_files->hasCompletedStaleScan()) {
        return QStringLiteral("Finding old files");
    }
    return QStringLiteral("No files this old");
}

void LargeFilesPresenter::updateTiles()
{
    qint64 bytes = 0;
    if (m_files && m_files->selectedTab() == LargeFilesTab::duplicates) {
        const QList<DuplicateFileCopyGadget> &copies = m_files->extraCopyRows();
        m_tiles.begin(copies.size());
        for (const DuplicateFileCopyGadget &copy : copies) {
            m_tiles.add({copy.url(), copy.name(), copy.sizeBytes(), false, std::nullopt,
                         ShelfItem::Picture::file, copy.isSelected()});
            bytes += copy.sizeBytes();
        }
    } else if (m_files) {
        const QList<StaleFileGadget> &files = m_files->filteredStaleFileRows();
        m_tiles.begin(files.size());
        for (const StaleFileGadget &file : files) {
            m_tiles.add({file.url(), file.name(), file.sizeBytes(), true, file.daysStale(),
                         ShelfItem::Picture::file, file.isSelected()});
            bytes += file.sizeBytes();
        }
    } else {
        m_tiles.begin(0);
    }
    m_tileBytes = bytes;
    m_items.setItems(m_tiles.take());
    update();
}

void LargeFilesPresenter::pageShown()
{
    if (m_files && m_files->selectedTab() == LargeFilesTab::systemData) {
        m_files->setSelectedTab(LargeFilesTab::staleFiles);
    }
}

void LargeFilesPresenter::chooseTab(int index)
{
    const std::optional<LargeFilesTab> tab = valueAt(shownTabs, index);
    if (m_files && tab) {
        m_files->setSelectedTab(*tab);
    }
}

void LargeFilesPresenter::toggle(const QString &id)
{
    if (!m_files) {
        return;
    }
    if (m_files->selectedTab() != LargeFilesTab::duplicates) {
        m_files->toggleStaleFileSelection(id);
        return;
    }
    for (const DuplicateFileGroup &group : m_files->duplicateGroups()) {
        const bool holdsCopy = std::any_of(group.copies.cbegin(), group.copies.cend(),
                                           [&id](const DuplicateFileCopy &copy) { return copy.url == id; });
        if (holdsCopy) {
            m_files->toggleDuplicateCopySelection(group.id, id);
            return;
        }
    }
}

void LargeFilesPresenter::selectAll()
{
    if (!m_files) {
        return;
    }
    if (m_files->selectedTab() != LargeFilesTab::duplicates) {
        m_files->toggleSelectAllFilteredStaleFiles();
        return;
    }
    const QList<DuplicateFileCopyGadget> &copies = m_files->extraCopyRows();
    const bool allSelected =
        std::all_of(copies.cbegin(), copies.cend(),
                    [](const DuplicateFileCopyGadget &copy) { return copy.isSelected(); });
    m_files->setExtraCopiesSelected(!copies.isEmpty() && !allSelected);
}

void LargeFilesPresenter::chooseAge(int age)
{
    const std::optional<UnusedAge> chosen = fromRawValue<UnusedAge>(age);
    if (m_files && chosen) {
        m_files->setAge(*chosen);
    }
}

void LargeFilesPresenter::nextSort()
{
    if (!m_files) {
        return;
    }
    m_files->setStaleSort(nextOrder(sortOrders, m_files->staleSortOrder()), false);
}

void LargeFilesPresenter::search(const QString &text)
{
    if (m_files) {
        m_files->setStaleSearchText(text);
    }
}

void LargeFilesPresenter::chooseType(int index)
{
    const std::span<const StaleFileTypeFilter> types = allCases<StaleFileTypeFilter>();
    if (m_files && index >= 0 && index < static_cast<int>(types.size())) {
        m_files->setStaleTypeFilter(types[static_cast<std::size_t>(index)]);
    }
}

void LargeFilesPresenter::chooseMinimumSize(int index)
{
    const std::optional<qint64> megabytes = valueAt(minimumSizes, index);
    if (m_files && megabytes) {
        m_files->setMinSizeMB(*megabytes);
        m_files->startScanStaleFiles();
    }
}

void LargeFilesPresenter::stopScanning(int index)
{
    if (m_files && index >= 0 && index < m_files->customFolders().size()) {
        m_files->removeCustomFolder(m_files->customFolders().at(index));
    }
}

} // namespace tovrel
