#include "app/gui/widgets/OptionsDialog.h"

#include "app/builder/SaverInstall.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace corvala::gui {

OptionsDialog::OptionsDialog(UiPrompts& prompts, AppliedHook applied, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_applied(std::move(applied))
{
    setObjectName(QStringLiteral("id145"));
    setWindowTitle(QStringLiteral("Options"));
    const app::AppSettings& settings = app::AppSettings::instance();

    // The spin box refuses sizes outside the range, as the dialog's validation does.
    m_size = new QSpinBox(this);
    m_size->setObjectName(QStringLiteral("thumbSize"));
    m_size->setRange(25, 250);
    m_size->setValue(settings.getThumbSize());
    m_fileName = new QCheckBox(QStringLiteral("Display file name in thumbnail"), this);
    m_fileName->setObjectName(QStringLiteral("dispFileName"));
    m_fileName->setChecked(settings.getDispFileName());
    m_recordNumber = new QCheckBox(QStringLiteral("Display record number in thumbnail"), this);
    m_recordNumber->setObjectName(QStringLiteral("dispRecordNum"));
    m_recordNumber->setChecked(settings.getDispRecordNum());
    m_positionId = new QCheckBox(QStringLiteral("Display position id in thumbnail"), this);
    m_positionId->setObjectName(QStringLiteral("dispPosId"));
    m_positionId->setChecked(settings.getDispPosId());
    m_font = toQFont(settings.getFont());
    m_colour = toQColor(settings.getFontColor());
    auto* fontButton = new QPushButton(QStringLiteral("Thumbnail Font..."), this);
    fontButton->setObjectName(QStringLiteral("thumbFont"));
    connect(fontButton, &QPushButton::clicked, this, [this] {
        QFont font = m_font;
        QColor colour = m_colour;
        if (m_prompts.chooseFont(font, colour)) {
            m_font = font;
            m_colour = colour;
        }
    });

    // For savers installed where no XScreenSaver runs: they watch the session.
    m_saverIdle = new QSpinBox(this);
    m_saverIdle->setObjectName(QStringLiteral("saverIdle"));
    m_saverIdle->setRange(10, 7200);
    m_saverIdle->setValue(settings.getSaverIdleSeconds());
    auto* stopSavers = new QPushButton(QStringLiteral("Stop showing Corvala screen savers"), this);
    stopSavers->setObjectName(QStringLiteral("stopSavers"));
    connect(stopSavers, &QPushButton::clicked, this, [this] {
        m_prompts.showMessage(BoxIcon::Information, windowTitle(), QString::fromStdString(app::stopScreenSavers()));
    });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Apply)->setObjectName(QStringLiteral("apply"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Thumbnail size (pixels)"), m_size);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_fileName);
    layout->addWidget(m_recordNumber);
    layout->addWidget(m_positionId);
    layout->addWidget(fontButton, 0, Qt::AlignLeft);
    auto* saverForm = new QFormLayout;
    saverForm->addRow(QStringLiteral("Show installed screen savers after (seconds without use)"), m_saverIdle);
    layout->addLayout(saverForm);
    layout->addWidget(stopSavers, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

void OptionsDialog::apply()
{
    app::AppSettings& settings = app::AppSettings::instance();
    const bool sizeChanged = m_size->value() != settings.getThumbSize();
    settings.setThumbSize(m_size->value());
    settings.setSaverIdleSeconds(m_saverIdle->value());
    settings.setDispFileName(m_fileName->isChecked());
    settings.setDispRecordNum(m_recordNumber->isChecked());
    settings.setDispPosId(m_positionId->isChecked());
    settings.setFont(toLogFont(m_font, settings.getFont()));
    settings.setFontColor(toBgr(m_colour));
    if (m_applied) {
        m_applied(sizeChanged);
    }
}

QFont OptionsDialog::toQFont(const app::AppSettings::LogFont& font)
{
    QFont f(QString::fromStdString(font.faceName));
    // The settings table keeps a stored height and weight within what QFont draws.
    f.setPixelSize(font.height);
    f.setWeight(static_cast<QFont::Weight>(font.weight));
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    return f;
}

app::AppSettings::LogFont OptionsDialog::toLogFont(const QFont& font, const app::AppSettings::LogFont& base)
{
    app::AppSettings::LogFont out = base;
    out.faceName = font.family().toStdString();
    out.height = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96 / 72);
    out.weight = static_cast<int>(font.weight());
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    return out;
}

QColor OptionsDialog::toQColor(std::uint32_t bgr)
{
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t OptionsDialog::toBgr(const QColor& colour)
{
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace corvala::gui
