#pragma once

#include <QDialog>
#include <QMessageBox>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvala::stub {

// The installer's one dialog: asks whether to install the named screen saver
// into the folder, offers to make it the current one, and on "Yes" runs the copy.
// A failed copy keeps the dialog open so the user can try again or say "No".
class SetupDialog : public QDialog {
    Q_OBJECT

public:
    // Copies the saver; on failure gives the path it could not write.
    using Install = std::function<bool(QString& failedPath)>;
    // Shows a message box; a seam so that tests see the messages instead.
    using Notify = std::function<void(QMessageBox::Icon, const QString&)>;

    SetupDialog(const QString& saverName, const QString& folder, Install install, Notify notify,
                QWidget* parent = nullptr);

    bool makeCurrent() const { return m_makeCurrent; }
    bool installed() const { return m_installed; }

    static QString caption();
    static QIcon icon();
    // The message box the program shows.
    static void showMessage(QMessageBox::Icon icon, const QString& text);

private:
    void onYes();

    QString m_saverName;
    Install m_install;
    Notify m_notify;
    QCheckBox* m_makeCurrentBox = nullptr;
    bool m_makeCurrent = false;
    bool m_installed = false;
};

} // namespace corvala::stub
