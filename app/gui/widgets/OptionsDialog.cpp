/*
 * Builds the Options dialog from the option field table: each flag setting gets a check box and
 * each number setting gets a range-limited spin box, with the editors kept in m_fields in table
 * order. It also adds a caption-font button and a button that stops installed screen savers. The
 * font and colour are edited as member copies and reach the settings only when apply runs. OK runs
 * apply and then closes, Apply runs apply alone, and Cancel only rejects, so values stored by an
 * earlier Apply stay stored. apply matches editors to fields by position, then tells the hook
 * whether a thumbnail-remaking value changed.
 */
#include "app/gui/widgets/OptionsDialog.h"

#include "app/builder/SaverInstall.h"
#include "app/gui/rules/OptionFields.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <optional>

namespace corvala::gui {

OptionsDialog::OptionsDialog(UiPrompts& prompts, AppliedHook applied, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_applied(std::move(applied))
{
    setObjectName(QStringLiteral("id145"));
    setWindowTitle(QStringLiteral("Options"));
    const app::AppSettings& settings = app::AppSettings::instance();

    // A spin box refuses numbers outside the setting's range, as the dialog's
    // validation does.
    auto* form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    // The setting's kind picks the editor. A flag becomes a check box placed straight in the
    // vertical layout, and a number becomes a spin box row in the form. apply tells the two apart
    // by casting back to a check box.
    for (const OptionField& field : optionFields) {
        const app::SettingRow& row = app::settingRow(field.setting);
        QWidget* widget = nullptr;
        if (row.kind == app::SettingKind::Flag) {
            auto* box = new QCheckBox(QString::fromUtf8(field.label), this);
            box->setChecked(settings.getFlag(field.setting));
            layout->addWidget(box);
            widget = box;
        } else {
            auto* spin = new QSpinBox(this);
            spin->setRange(static_cast<int>(row.range.min), static_cast<int>(row.range.max));
            // The range is set before the value because QSpinBox starts at 0..99. A stored value
            // outside the row's range is shown clamped to the nearer bound.
            spin->setValue(static_cast<int>(settings.getDword(field.setting)));
            form->addRow(QString::fromUtf8(field.label), spin);
            widget = spin;
        }
        widget->setObjectName(QString::fromUtf8(field.objectName));
        m_fields.push_back(widget);
    }
    // The font button edits these copies, not the settings.
    m_font = toQFont(settings.getFont());
    m_colour = toQColor(settings.getFontColor());
    auto* fontButton = new QPushButton(QStringLiteral("Thumbnail Font..."), this);
    fontButton->setObjectName(QStringLiteral("thumbFont"));
    connect(fontButton, &QPushButton::clicked, this, [this] {
        QFont font = m_font;
        QColor colour = m_colour;
        // The chooser works on local copies, so a cancelled choice leaves the held font and colour
        // as they were.
        if (m_prompts.chooseFont(font, colour)) {
            m_font = font;
            m_colour = colour;
        }
    });

    // Savers installed where no XScreenSaver runs watch the session themselves.
    auto* stopSavers = new QPushButton(QStringLiteral("Stop showing Corvala screen savers"), this);
    stopSavers->setObjectName(QStringLiteral("stopSavers"));
    connect(stopSavers, &QPushButton::clicked, this, [this] {
        m_prompts.showMessage(BoxIcon::Information, windowTitle(), QString::fromStdString(app::stopScreenSavers()));
    });

    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    buttons->button(QDialogButtonBox::Apply)->setObjectName(QStringLiteral("apply"));
    // OK stores first and closes afterwards.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        apply();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, [this] { apply(); });

    layout->addWidget(fontButton, 0, Qt::AlignLeft);
    layout->addWidget(stopSavers, 0, Qt::AlignLeft);
    layout->addWidget(buttons);
}

void OptionsDialog::apply()
{
    app::AppSettings& settings = app::AppSettings::instance();
    bool remake = false;
    std::optional<int> newIdleDelay;
    // optionFields[i] pairs with m_fields[i] because the constructor filled m_fields in this same
    // order.
    for (std::size_t i = 0; i < optionFields.size(); ++i) {
        const OptionField& field = optionFields[i];
        // Flags are stored without comparing and never set remake.
        if (auto* box = qobject_cast<QCheckBox*>(m_fields[i])) {
            settings.setFlag(field.setting, box->isChecked());
            continue;
        }
        // Every editor that is not a check box was built as a spin box.
        const auto value = static_cast<std::uint32_t>(static_cast<QSpinBox*>(m_fields[i])->value());
        // Both comparisons read the stored value before setDword overwrites it, and remake stays
        // true once set. A remaking field changed from 120 to 160 sets it; one left at 120 does
        // not.
        remake = remake || (field.remakesThumbnails && value != settings.getDword(field.setting));
        if (field.setting == app::Setting::SaverIdleSeconds && value != settings.getDword(field.setting)) {
            newIdleDelay = static_cast<int>(value);
        }
        settings.setDword(field.setting, value);
    }
    // Starting from the stored font keeps any LogFont fields that the QFont cannot supply.
    settings.setFont(toLogFont(m_font, settings.getFont()));
    settings.setFontColor(toBgr(m_colour));
    // The saver that watches the session takes a new delay at once.
    if (newIdleDelay) {
        const std::string said = app::changeIdleDelay(*newIdleDelay);
        // An empty reply means nothing needs telling.
        if (!said.empty()) {
            m_prompts.showMessage(BoxIcon::Information, windowTitle(), QString::fromStdString(said));
        }
    }
    // The hook runs after every setting is written.
    if (m_applied) {
        m_applied(remake);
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
    // A font sized in points has pixelSize -1 and is converted at 96 per inch. For example, 12 pt
    // becomes 12 × 96 / 72 = 16 pixels.
    out.height = font.pixelSize() > 0 ? font.pixelSize() : static_cast<int>(font.pointSizeF() * 96 / 72);
    out.weight = static_cast<int>(font.weight());
    out.italic = font.italic();
    out.underline = font.underline();
    out.strikeOut = font.strikeOut();
    return out;
}

QColor OptionsDialog::toQColor(std::uint32_t bgr)
{
    // The low byte is red, the next is green, and the third is blue. For example, 0x00336699 gives
    // red 0x99, green 0x66 and blue 0x33.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

std::uint32_t OptionsDialog::toBgr(const QColor& colour)
{
    // This is the inverse of toQColor; alpha is dropped and the top byte stays zero.
    return static_cast<std::uint32_t>(colour.red()) | (static_cast<std::uint32_t>(colour.green()) << 8) |
           (static_cast<std::uint32_t>(colour.blue()) << 16);
}

} // namespace corvala::gui
