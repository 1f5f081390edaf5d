#pragma once

#include "ViewModels/UnusedAppsViewModel.h"
#include "Views/Shelf/ShelfItemModel.h"
#include "Views/Shelf/ShelfTiles.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the Apps page shows and what its controls do, read from the unused-apps view model: the
// checking state, the shelf's title and tiles, the filter bar's age, order and filtered mark, and the
// "Show" choices. UnusedAppsView.qml lays these out.
class UnusedAppsPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::UnusedAppsViewModel *apps READ apps WRITE setApps NOTIFY appsChanged)
    Q_PROPERTY(tovrel::ShelfItemModel *items READ items CONSTANT)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY isCheckingChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QVariantList ageChoices READ ageChoices CONSTANT)
    Q_PROPERTY(int age READ age NOTIFY ageChanged)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY sortTitleChanged)
    Q_PROPERTY(bool isFiltered READ isFiltered NOTIFY isFilteredChanged)
    Q_PROPERTY(QStringList showOptions READ showOptions CONSTANT)
    Q_PROPERTY(int shownOption READ shownOption NOTIFY shownOptionChanged)

public:
    explicit UnusedAppsPresenter(QObject *parent = nullptr);

    UnusedAppsViewModel *apps() const { return m_apps; }
    void setApps(UnusedAppsViewModel *apps);

    ShelfItemModel *items() { return &m_items; }
    // No application yet while the scan runs: a title with a spinner stands in for the shelf.
    bool isChecking() const { return m_isChecking; }
    QString title() const { return m_title; }
    // Every age, never opened last, as raw values.
    static QVariantList ageChoices();
    // The view model's age; three months while it has none, without writing it.
    int age() const { return m_age; }
    QString sortTitle() const { return m_sortTitle; }
    // "Show" narrows the list; age, search and order do not count.
    bool isFiltered() const { return m_isFiltered; }
    static QStringList showOptions();
    // Which of showOptions is the view model's filter; −1 for a filter this page does not offer.
    int shownOption() const { return m_shownOption; }

    // Space above the shelf in a page of that height.
    Q_INVOKABLE static qreal topPadding(qreal pageHeight);

    Q_INVOKABLE void toggle(const QString &id);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void chooseAge(int age);
    // Every order in its default direction: largest first, longest unused, by name, and round again.
    Q_INVOKABLE void nextSort();
    Q_INVOKABLE void search(const QString &text);
    Q_INVOKABLE void chooseShowOption(int index);

signals:
    void appsChanged();
    void isCheckingChanged();
    void titleChanged();
    void ageChanged();
    void sortTitleChanged();
    void isFilteredChanged();
    void shownOptionChanged();

private:
    void update();
    void updateTiles();

    QPointer<UnusedAppsViewModel> m_apps;
    ShelfItemModel m_items;
    ShelfTiles m_tiles;
    bool m_isChecking = false;
    QString m_title;
    int m_age = 0;
    QString m_sortTitle;
    bool m_isFiltered = false;
    int m_shownOption = 0;
};

} // namespace tovrel
