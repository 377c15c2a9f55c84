#include "stub/SetupDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvala::stub {

SetupDialog::SetupDialog(const QString& saverName, const QString& folder, Install install, Notify notify,
                         QWidget* parent)
    : QDialog(parent), m_saverName(saverName), m_install(std::move(install)), m_notify(std::move(notify))
{
    setWindowTitle(caption());
    setWindowIcon(icon());

    auto* picture = new QLabel(this);
    picture->setPixmap(icon().pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    auto* question = new QLabel(QStringLiteral("Install %1.scr ?").arg(saverName), this);
    question->setObjectName("question");
    // The name comes from the file: shown as the text it is, never as markup.
    question->setTextFormat(Qt::PlainText);
    m_makeCurrentBox = new QCheckBox(QStringLiteral("Make this the current screen saver"), this);
    m_makeCurrentBox->setObjectName("makeCurrent");
    m_makeCurrentBox->setChecked(m_makeCurrent);
    auto* where = new QLabel(
        QStringLiteral("Installing will copy %1.scr to the screen saver folder (%2).").arg(saverName, folder), this);
    where->setObjectName("where");
    where->setTextFormat(Qt::PlainText);
    where->setWordWrap(true);
    auto* yes = new QPushButton(QStringLiteral("Yes"), this);
    yes->setObjectName("yes");
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("No"), this);
    no->setObjectName("no");

    auto* texts = new QVBoxLayout;
    texts->addWidget(question);
    texts->addWidget(m_makeCurrentBox);
    texts->addWidget(where);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);

    connect(yes, &QPushButton::clicked, this, &SetupDialog::onYes);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
}

void SetupDialog::onYes()
{
    QString failedPath;
    if (!m_install(failedPath)) {
        m_notify(QMessageBox::Warning, QStringLiteral("Unable to open file %1 for writing.").arg(failedPath));
        return;
    }
    m_notify(QMessageBox::Information, QStringLiteral("%1.scr installed successfully.").arg(m_saverName));
    m_installed = true;
    m_makeCurrent = m_makeCurrentBox->isChecked();
    accept();
}

QString SetupDialog::caption()
{
    return QStringLiteral("Corvala! Screen Saver Installer");
}

QIcon SetupDialog::icon()
{
    // A framed picture: a sky, a sun and a hill, drawn rather than shipped.
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal unit = size / 16.0;
        painter.setPen(QPen(QColor(60, 45, 30), unit));
        painter.setBrush(QColor(120, 180, 235));
        painter.drawRect(QRectF(unit, 2 * unit, 14 * unit, 12 * unit));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(250, 210, 60));
        painter.drawEllipse(QPointF(11 * unit, 6 * unit), 1.8 * unit, 1.8 * unit);
        painter.setBrush(QColor(70, 150, 70));
        painter.drawEllipse(QRectF(0.5 * unit, 9 * unit, 12 * unit, 8 * unit));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void SetupDialog::showMessage(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, caption(), text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace corvala::stub
