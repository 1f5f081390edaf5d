import QtQuick
import QtQuick.Controls

ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"
    title: "Tovrel"
    width: 1200
    height: 780
    visible: true
}
