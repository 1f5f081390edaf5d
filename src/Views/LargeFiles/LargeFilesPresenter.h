#pragma once

#include "ViewModels/LargeFilesViewModel.h"
#include "Views/Shelf/ShelfItemModel.h"
#include "Views/Shelf/ShelfTiles.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the Files page shows and what its controls do, read from the large-files view model: the access
// prompt or the shelf, the two tabs, the shelf's title and tiles, the old-files filter bar and its
// "More filters" menu (type, minimum size, added folders), and the refused folder's sentence.
// LargeFilesView.qml lays these out.
class LargeFilesPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::LargeFilesViewModel *files READ files WRITE setFiles NOTIFY filesChanged)
    Q_PROPERTY(tovrel::ShelfItemModel *items READ items CONSTANT)
    Q_PROPERTY(bool showsAccessPrompt READ showsAccessPrompt NOTIFY showsAccessPromptChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles CONSTANT)
    Q_PROPERTY(QStringList tabIcons READ tabIcons CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab NOTIFY currentTabChanged)
    Q_PROPERTY(bool isDuplicates READ isDuplicates NOTIFY currentTabChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantList ageChoices READ ageChoices CONSTANT)
    Q_PROPERTY(int age READ age NOTIFY ageChanged)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY sortTitleChanged)
    Q_PROPERTY(bool isFiltered READ isFiltered NOTIFY isFilteredChanged)
    Q_PROPERTY(QStringList typeOptions READ typeOptions CONSTANT)
    Q_PROPERTY(int chosenType READ chosenType NOTIFY chosenTypeChanged)
    Q_PROPERTY(QStringList minimumSizeOptions READ minimumSizeOptions CONSTANT)
    Q_PROPERTY(int chosenMinimumSize READ chosenMinimumSize NOTIFY chosenMinimumSizeChanged)
    Q_PROPERTY(QStringList folderTitles READ folderTitles NOTIFY folderTitlesChanged)
    Q_PROPERTY(QString folderError READ folderError NOTIFY folderErrorChanged)
    Q_PROPERTY(QUrl homeFolder READ homeFolder CONSTANT)

public:
    explicit LargeFilesPresenter(QObject *parent = nullptr);

    LargeFilesViewModel *files() const { return m_files; }
    void setFiles(LargeFilesViewModel *files);

    ShelfItemModel *items() { return &m_items; }
    // Nothing found, no old-file result yet, none under way, and no Full Disk Access.
    bool showsAccessPrompt() const { return m_showsAccessPrompt; }
    static QStringList tabTitles();
    // The tabs' image assets.
    static QStringList tabIcons();
    // 0 old files, 1 duplicates; −1 while the view model is on System Data.
    int currentTab() const { return m_currentTab; }
    bool isDuplicates() const { return m_currentTab == 1; }
    QString title() const { return m_title; }
    // The ages of old files, as raw values; never opened is not offered.
    static QVariantList ageChoices();
    int age() const { return m_age; }
    QString sortTitle() const { return m_sortTitle; }
    // A type, a minimum size or added folders beyond the defaults.
    bool isFiltered() const { return m_isFiltered; }
    static QStringList typeOptions();
    int chosenType() const { return m_chosenType; }
    static QStringList minimumSizeOptions();
    // −1 for a minimum size not among the options.
    int chosenMinimumSize() const { return m_chosenMinimumSize; }
    // "Stop scanning " and the folder's name, one per added folder, in the order added.
    QStringList folderTitles() const { return m_folderTitles; }
    // Why the last folder chosen was refused; empty when none was.
    QString folderError() const { return m_folderError; }
    // Where the folder chooser opens.
    static QUrl homeFolder();

    Q_INVOKABLE static qreal topPadding(qreal pageHeight);

    // The page came on screen: it leaves System Data, where the Junk page left the view model.
    Q_INVOKABLE void pageShown();
    Q_INVOKABLE void chooseTab(int index);
    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void chooseAge(int age);
    // Every order in its default direction: largest first, longest unused, by name, and round again.
    Q_INVOKABLE void nextSort();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void chooseType(int index);
    // Stores the size and scans old files again, also when the size was already chosen.
    Q_INVOKABLE void chooseMinimumSize(int index);
    Q_INVOKABLE void stopScanning(int index);

signals:
    void filesChanged();
    void showsAccessPromptChanged();
    void currentTabChanged();
    void titleChanged();
    void ageChanged();
    void sortTitleChanged();
    void isFilteredChanged();
    void chosenTypeChanged();
    void chosenMinimumSizeChanged();
    void folderTitlesChanged();
    void folderErrorChanged();

private:
    void update();
    void updateTiles();
    QString currentTitle() const;

    QPointer<LargeFilesViewModel> m_files;
    ShelfItemModel m_items;
    ShelfTiles m_tiles;
    qint64 m_tileBytes = 0; // the sizes of the tiles added up
    bool m_showsAccessPrompt = false;
    int m_currentTab = 0;
    QString m_title;
    int m_age = 0;
    QString m_sortTitle;
    bool m_isFiltered = false;
    int m_chosenType = 0;
    int m_chosenMinimumSize = 0;
    QStringList m_folderTitles;
    QString m_folderError;
};

} // namespace tovrel
