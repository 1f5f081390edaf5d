/*
 * Answers what the screens ask about the three scan results and changes the selection marks inside
 * them. A mark is the isSelected flag of the item itself, so totals and selected lists are worked
 * out from those flags on each call. A change copies the result list, edits the copy and hands it
 * to setStaleFiles, setDuplicateGroups or setSystemDataItems; no method here edits a result in
 * place. The old-file totals and the select-all switch go by the rows last published, while the
 * other answers read the results directly.
 */
#include "ViewModels/LargeFilesViewModel.h"

#include <QSet>

#include <algorithm>
#include <numeric>

// The lists the Files and Junk screens show, their totals, and the selection inside the three results.

namespace tovrel {

namespace {

// Both safeSystemJunkItems() and withSafeJunkSelected() go by this rule, so what is listed as safe
// and what gets selected agree. It names the exceptions, so a category added to the enum counts as
// safe until it is excluded here.
bool isSafeJunk(SystemDataCategory category)
{
    return category != SystemDataCategory::oldInstallers && category != SystemDataCategory::iosBackups;
}

// Takes the list by value, so the removal works on its own copy and the caller's result stays
// whole. The order is kept.
template <typename Item> QList<Item> selectedOnly(QList<Item> items)
{
    items.removeIf([](const Item &item) { return !item.isSelected; });
    return items;
}

template <typename Item> std::pair<qint64, qint64> countAndBytes(const QList<Item> &items)
{
    // The start value sets the type of the running sum. With a plain int 0, three files of 1 GiB
    // (3221225472 bytes) would no longer fit.
    return {items.size(), std::accumulate(items.cbegin(), items.cend(), qint64(0),
                                          [](qint64 sum, const Item &item) { return sum + item.sizeBytes; })};
}

// The same of the shown old files, selected ones only when asked.
std::pair<qint64, qint64> countAndBytes(const QList<StaleFileGadget> &rows, bool selectedOnly)
{
    std::pair<qint64, qint64> totals{0, 0};
    for (const StaleFileGadget &row : rows) {
        // The parameter decides whether the mark matters: a selected row of 5 bytes and an
        // unselected one of 3 give {2, 8} for false and {1, 5} for true.
        if (!selectedOnly || row.isSelected()) {
            ++totals.first;
            totals.second += row.sizeBytes();
        }
    }
    return totals;
}

} // namespace

QList<StaleFileItem> LargeFilesViewModel::staleFiles(UnusedAge age) const
{
    return StaleFileLists::unusedFor(m_staleFiles, age, m_clock());
}

QVariantList LargeFilesViewModel::staleFilesFor(int age) const
{
    // A number that matches no age gives an empty list rather than falling back to some default
    // age.
    const std::optional<UnusedAge> known = fromRawValue<UnusedAge>(age);
    return known ? staleFileValues(staleFiles(*known)) : QVariantList();
}

QVariantList LargeFilesViewModel::staleFileValues(const QList<StaleFileItem> &files) const
{
    // Read once before the loop, so the days of every row are counted up to the same moment.
    const QDateTime now = m_clock();
    QVariantList values;
    values.reserve(files.size());
    for (const StaleFileItem &file : files) {
        values.append(QVariant::fromValue(StaleFileGadget(file, file.daysStale(now))));
    }
    return values;
}

QList<StaleFileItem> LargeFilesViewModel::filteredStaleFiles() const
{
    // Filters afresh with the present time, so the answer can differ from the published rows when
    // a file has crossed the age limit since.
    return StaleFileLists::filtered(m_staleFiles, m_staleQuery, m_clock());
}

// The totals read the list as published: filtering and ordering again on every read would cost a sort.
qint64 LargeFilesViewModel::filteredStaleTotalBytes() const
{
    return countAndBytes(filteredStaleFileRows(), false).second;
}

bool LargeFilesViewModel::areAllFilteredStaleSelected() const
{
    const QList<StaleFileGadget> &shown = filteredStaleFileRows();
    // std::all_of is true for an empty list, so without the first test an empty screen would count
    // as fully selected.
    return !shown.isEmpty() && std::all_of(shown.cbegin(), shown.cend(),
                                           [](const StaleFileGadget &file) { return file.isSelected(); });
}

QList<DuplicateFileCopy> LargeFilesViewModel::extraCopies() const
{
    QList<DuplicateFileCopy> copies;
    for (const DuplicateFileGroup &group : m_duplicateGroups) {
        // A group in which no copy is marked as the original contributes all its copies.
        std::copy_if(group.copies.cbegin(), group.copies.cend(), std::back_inserter(copies),
                     [](const DuplicateFileCopy &copy) { return !copy.isSuggestedOriginal; });
    }
    return copies;
}

QList<DuplicateFileCopy> LargeFilesViewModel::selectedDuplicateCopies() const
{
    QList<DuplicateFileCopy> copies;
    for (const DuplicateFileGroup &group : m_duplicateGroups) {
        // Goes by the mark alone, so a suggested original that was selected by hand is included,
        // unlike in extraCopies().
        copies.append(selectedOnly(group.copies));
    }
    return copies;
}

QList<SystemDataItem> LargeFilesViewModel::junkItems() const
{
    QList<SystemDataItem> items = m_systemDataItems;
    // Old installers stay in this list, although safeSystemJunkItems() leaves them out.
    items.removeIf(
        [](const SystemDataItem &item) { return item.category == SystemDataCategory::iosBackups; });
    return items;
}

QList<SystemDataItem> LargeFilesViewModel::safeSystemJunkItems() const
{
    QList<SystemDataItem> items = m_systemDataItems;
    items.removeIf([](const SystemDataItem &item) { return !isSafeJunk(item.category); });
    return items;
}

QList<SystemDataItem> LargeFilesViewModel::selectedSystemDataItems() const
{
    return selectedOnly(m_systemDataItems);
}

qint64 LargeFilesViewModel::systemDataTotalBytes(SystemDataCategory category) const
{
    qint64 total = 0;
    for (const SystemDataItem &item : m_systemDataItems) {
        if (item.category == category) {
            total += item.sizeBytes;
        }
    }
    return total;
}

qint64 LargeFilesViewModel::systemDataTotalBytes(const QString &category) const
{
    const std::optional<SystemDataCategory> known = fromRawValue<SystemDataCategory>(category);
    return known ? systemDataTotalBytes(*known) : 0;
}

bool LargeFilesViewModel::areAllSelectedInCategory(SystemDataCategory category) const
{
    // Tells a category whose items are all selected from one without items, which answers false.
    bool hasItems = false;
    for (const SystemDataItem &item : m_systemDataItems) {
        if (item.category == category) {
            if (!item.isSelected) {
                return false;
            }
            hasItems = true;
        }
    }
    return hasItems;
}

bool LargeFilesViewModel::areAllSelectedInCategory(const QString &category) const
{
    const std::optional<SystemDataCategory> known = fromRawValue<SystemDataCategory>(category);
    return known && areAllSelectedInCategory(*known);
}

std::pair<qint64, qint64> LargeFilesViewModel::selectedTotals() const
{
    // For old files only the shown rows count: with two selected and one of them hidden by the
    // search, the count is 1. The other two tabs count every selected item of their result.
    switch (m_selectedTab) {
    case LargeFilesTab::staleFiles:
        return countAndBytes(filteredStaleFileRows(), true);
    case LargeFilesTab::duplicates:
        return countAndBytes(selectedDuplicateCopies());
    case LargeFilesTab::systemData:
        break;
    }
    return countAndBytes(selectedSystemDataItems());
}

qint64 LargeFilesViewModel::selectedItemsCount() const
{
    return selectedTotals().first;
}

qint64 LargeFilesViewModel::selectedItemsBytes() const
{
    return selectedTotals().second;
}

void LargeFilesViewModel::toggleStaleFileSelection(const QString &location)
{
    QList<StaleFileItem> files = m_staleFiles;
    const auto file = std::find_if(files.begin(), files.end(),
                                   [&location](const StaleFileItem &item) { return item.id == location; });
    // An unknown location publishes nothing. The search runs over all old files, so one hidden by
    // the filter can be toggled too.
    if (file != files.end()) {
        file->isSelected = !file->isSelected;
        setStaleFiles(std::move(files));
    }
}

void LargeFilesViewModel::toggleSelectAllFilteredStaleFiles()
{
    const QList<StaleFileGadget> &shown = filteredStaleFileRows();
    if (shown.isEmpty()) {
        return;
    }
    // Collected as a set so that the loop below looks up each file by hash instead of walking the
    // shown rows again.
    QSet<QString> ids;
    for (const StaleFileGadget &file : shown) {
        ids.insert(file.id());
    }
    // Decided once, before any mark changes. With one of three shown files selected, the first
    // call selects all three and the next deselects them.
    const bool selected = !areAllFilteredStaleSelected();
    QList<StaleFileItem> files = m_staleFiles;
    for (StaleFileItem &file : files) {
        if (ids.contains(file.id)) {
            file.isSelected = selected;
        }
    }
    setStaleFiles(std::move(files));
}

void LargeFilesViewModel::toggleDuplicateCopySelection(const QString &groupID, const QString &copyID)
{
    QList<DuplicateFileGroup> groups = m_duplicateGroups;
    const auto group = std::find_if(groups.begin(), groups.end(), [&groupID](const DuplicateFileGroup &each) {
        return each.id == groupID;
    });
    if (group == groups.end()) {
        return;
    }
    // The copy is looked for only inside the group found above, so both ids must match or nothing
    // changes.
    const auto copy = std::find_if(group->copies.begin(), group->copies.end(),
                                   [&copyID](const DuplicateFileCopy &each) { return each.id == copyID; });
    if (copy != group->copies.end()) {
        copy->isSelected = !copy->isSelected;
        setDuplicateGroups(std::move(groups));
    }
}

void LargeFilesViewModel::setExtraCopiesSelected(bool selected)
{
    setDuplicateGroups(withExtraCopiesSelected(m_duplicateGroups, selected));
}

QList<DuplicateFileGroup> LargeFilesViewModel::withExtraCopiesSelected(QList<DuplicateFileGroup> groups,
                                                                       bool selected)
{
    for (DuplicateFileGroup &group : groups) {
        for (DuplicateFileCopy &copy : group.copies) {
            // Writes every mark, replacing earlier choices. For a group of three with one
            // original, true selects the other two and false selects none.
            copy.isSelected = selected && !copy.isSuggestedOriginal;
        }
    }
    return groups;
}

void LargeFilesViewModel::selectAllSafeSystemJunk()
{
    setSystemDataItems(withSafeJunkSelected(m_systemDataItems));
}

QList<SystemDataItem> LargeFilesViewModel::withSafeJunkSelected(QList<SystemDataItem> items)
{
    for (SystemDataItem &item : items) {
        // Assigns in both directions, so an old installer or device backup selected by hand loses
        // its mark here.
        item.isSelected = isSafeJunk(item.category);
    }
    return items;
}

void LargeFilesViewModel::toggleSelectAllInCategory(SystemDataCategory category)
{
    // areAllSelectedInCategory() answers false for a category without items, so without this
    // return an unchanged list would be handed to the setter.
    if (std::none_of(m_systemDataItems.cbegin(), m_systemDataItems.cend(),
                     [category](const SystemDataItem &item) { return item.category == category; })) {
        return;
    }
    const bool selected = !areAllSelectedInCategory(category);
    QList<SystemDataItem> items = m_systemDataItems;
    for (SystemDataItem &item : items) {
        if (item.category == category) {
            item.isSelected = selected;
        }
    }
    setSystemDataItems(std::move(items));
}

void LargeFilesViewModel::toggleSelectAllInCategory(const QString &category)
{
    if (const std::optional<SystemDataCategory> known = fromRawValue<SystemDataCategory>(category)) {
        toggleSelectAllInCategory(*known);
    }
}

} // namespace tovrel
