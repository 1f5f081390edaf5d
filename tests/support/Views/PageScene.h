#pragma once

#include "App/AppState.h"
#include "Views/Components/FrameStore.h"
#include "support/AppStateFixture.h"
#include "support/Views/QmlScene.h"

#include <QSize>
#include <QString>

#include <memory>

namespace tovrel::test {

// The address of a page of the workspace in our QML module, such as "Junk/JunkView.qml".
QUrl pageQml(const QString &file);

// That page alone in a window of its size, with the state and a frame store, as the workspace hosts it.
std::unique_ptr<QmlScene> showPage(const QString &file, AppState &state, FrameStore &frames, QSize size);

// Clicks the filter bar's "More filters" button and waits until its menu has opened and is laid out,
// so its items take clicks where they stand.
void openMoreFilters(const QmlScene &scene);

// A test of one page over an application state with fake services (see FakeAppState).
class PageFixture : public AppStateFixture
{
protected:
    PageFixture() { makeState(); }

    QmlScene &show(const QString &file, QSize size);
    void expectNoWarnings() const;

    FrameStore frames;
    std::unique_ptr<QmlScene> scene;
};

} // namespace tovrel::test
