/*
 * Edits one background description held in m_settings. Each control's user signal writes its field
 * and calls apply, which passes the whole description to background::apply only in Immediate mode;
 * a Deferred page just keeps it for its owner to read through settings(). load fills the controls
 * and skips a background equal to the one already held, but only after a first load.
 * enableControls ties the path, the browse button and the aspect box to the chosen type and
 * layout.
 */
#include "app/gui/widgets/BackgroundPropertyPage.h"

#include "app/gui/rules/FileFilters.h"
#include "app/gui/widgets/ChooserFolders.h"
#include "app/gui/widgets/ColourButton.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvala::gui {

namespace {

QRadioButton* radio(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QRadioButton(QString::fromUtf8(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

BackgroundPropertyPage::BackgroundPropertyPage(app::ProjectDoc& doc, UiPrompts& prompts, PageMode mode, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_prompts(prompts), m_mode(mode)
{
    setObjectName(QStringLiteral("BackgroundPropertyPage"));
    m_colour = new ColourButton(prompts, this);
    // The picked colour replaces the held one and is applied like any other click.
    m_colour->setChosenHook([this](std::uint32_t bgr) {
        m_settings.colour = bgr;
        apply();
    });

    auto* image = new QGroupBox(QStringLiteral("Background Image"), this);
    m_types = {radio("None", "typeNone", image), radio("Use Desktop wallpaper", "typeWallpaper", image),
               radio("Custom ", "typeCustom", image)};
    m_path = new QLineEdit(image);
    m_path->setObjectName(QStringLiteral("imagePath"));
    m_path->setReadOnly(true);
    m_browse = new QPushButton(QStringLiteral("..."), image);
    m_browse->setObjectName(QStringLiteral("browseImage"));
    m_browse->setFixedWidth(32);
    connect(m_browse, &QPushButton::clicked, this, [this] { chooseImage(); });

    auto* layoutGroup = new QGroupBox(QStringLiteral("Layout"), this);
    m_layouts = {radio("Center", "layoutCenter", layoutGroup), radio("Stretch", "layoutStretch", layoutGroup),
                 radio("Tile", "layoutTile", layoutGroup)};
    m_preserve = new QCheckBox(QStringLiteral("Preserve aspect"), layoutGroup);
    m_preserve->setObjectName(QStringLiteral("preserveAspect"));
    // clicked, not toggled: load's setChecked on the box never emits it, so filling the page
    // writes nothing back.
    connect(m_preserve, &QCheckBox::clicked, this, [this](bool on) {
        m_settings.preserveAspect = on;
        apply();
    });

    auto* types = new QButtonGroup(this);
    auto* layouts = new QButtonGroup(this);
    // Button i of each group stands for value i, the same index load compares with. For types, 0
    // is none, 1 wallpaper and 2 custom; for layouts, 0 is center, 1 stretch and 2 tile. Each
    // group makes its three buttons exclusive.
    for (std::uint32_t i = 0; i < 3; ++i) {
        types->addButton(m_types[i]);
        layouts->addButton(m_layouts[i]);
        connect(m_types[i], &QRadioButton::clicked, this, [this, i] { typeClicked(i); });
        connect(m_layouts[i], &QRadioButton::clicked, this, [this, i] { layoutClicked(i); });
    }

    auto* colourRow = new QHBoxLayout;
    colourRow->addWidget(new QLabel(QStringLiteral("Background color:"), this));
    colourRow->addWidget(m_colour);
    colourRow->addStretch(1);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(m_types[2]);
    pathRow->addWidget(m_path, 1);
    pathRow->addWidget(m_browse);
    auto* imageLayout = new QVBoxLayout(image);
    imageLayout->addWidget(m_types[0]);
    imageLayout->addWidget(m_types[1]);
    imageLayout->addLayout(pathRow);
    auto* layoutLayout = new QVBoxLayout(layoutGroup);
    for (QRadioButton* button : m_layouts) {
        layoutLayout->addWidget(button);
    }
    layoutLayout->addWidget(m_preserve);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(colourRow);
    layout->addWidget(image);
    layout->addWidget(layoutGroup);
    layout->addStretch(1);
    // m_loaded is still false here, so the equality test can't skip this first fill with defaults.
    load(BackgroundSettings{});
}

void BackgroundPropertyPage::load(const BackgroundSettings& settings)
{
    // The project pane loads the page on every refresh; an equal background
    // leaves the controls alone.
    if (m_loaded && settings == m_settings) {
        return;
    }
    m_loaded = true;
    m_settings = settings;
    m_colour->setColour(settings.colour);
    for (std::uint32_t i = 0; i < 3; ++i) {
        // Each button's signals are blocked while its check is set, so filling the page never
        // passes for a user's choice.
        const QSignalBlocker quietType(m_types[i]);
        const QSignalBlocker quietLayout(m_layouts[i]);
        m_types[i]->setChecked(settings.type == i);
        m_layouts[i]->setChecked(settings.layout == i);
    }
    // The path is filled even when the type disables it, so choosing Custom later shows it again.
    m_path->setText(QString::fromStdString(settings.imagePath));
    m_preserve->setChecked(settings.preserveAspect);
    enableControls();
}

void BackgroundPropertyPage::loadFromProject()
{
    load(BackgroundSettings::of(m_doc));
}

void BackgroundPropertyPage::typeClicked(std::uint32_t type)
{
    m_settings.type = type;
    enableControls();
    apply();
}

void BackgroundPropertyPage::layoutClicked(std::uint32_t layout)
{
    m_settings.layout = layout;
    enableControls();
    apply();
}

void BackgroundPropertyPage::enableControls()
{
    // The type alone decides the path. The tooltip shows the full path only while the field is
    // usable, since the read-only field may be too narrow for it.
    const bool custom = background::pathEnabled(m_settings.type);
    m_path->setEnabled(custom);
    m_browse->setEnabled(custom);
    m_path->setToolTip(custom ? m_path->text() : QString());
    m_preserve->setEnabled(background::preserveEnabled(m_settings.layout));
}

void BackgroundPropertyPage::chooseImage()
{
    app::AppSettings& settings = app::AppSettings::instance();
    const QStringList chosen = m_prompts.chooseOpenFiles(
        QStringLiteral("Open"), chooserStartFolder(ChooserFolder::Pictures, settings.getLastImageFolder()),
        imageFileFilter(), FileCount::One);
    // An empty result leaves the settings and the remembered folder untouched.
    if (chosen.isEmpty()) {
        return;
    }
    QString path = chosen.first();
    // A name typed without an extension means a bitmap.
    if (!QFileInfo::exists(path) && QFileInfo(path).suffix().isEmpty()) {
        path += QStringLiteral(".bmp");
    }
    // For example, a typed "sunset" with no such file becomes "sunset.bmp". If that still names no
    // file, or names a folder, nothing changes.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    // Only a path to an existing file updates the remembered image folder, the held path, the
    // field and the project.
    settings.setLastImageFolderFromPath(path.toStdString());
    m_settings.imagePath = path.toStdString();
    m_path->setText(path);
    enableControls();
    apply();
}

void BackgroundPropertyPage::apply()
{
    if (m_mode == PageMode::Immediate) {
        background::apply(m_doc, m_settings);
    }
}

} // namespace corvala::gui
