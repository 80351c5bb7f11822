#pragma once
#include <QObject>

class MainWindow;

// The option menu's two ways of writing the current file to disk: the file
// as received with its side file ("当前数据导出"), and, for the
// administrator, the parameter image of the file on display ("导出").
class ExportCommands : public QObject {
    Q_OBJECT
public:
    explicit ExportCommands(MainWindow& main);

    void exportCurrentFile();
    void exportParameterImage();

private:
    MainWindow& m_main;
};
