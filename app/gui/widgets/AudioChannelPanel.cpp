/*
 * Builds one audio channel's editor: a list of item lines, a row of six command buttons, volume
 * and balance bars and a Repeat box. The lines live in m_items and the levels and repeat flag in
 * m_state. Every edit of the list goes through listChanged, which redraws the widget, copies the
 * lines into m_state and, in Immediate mode only, rebuilds the channel in the project. The level
 * and repeat handlers also write m_state first and the project only in Immediate mode, so state()
 * has every value in either mode. load seeds the panel from a state without writing anything back.
 */
#include "app/gui/widgets/AudioChannelPanel.h"

#include "app/gui/rules/AudioLevelMapping.h"
#include "app/gui/rules/FileFilters.h"
#include "app/gui/widgets/AudioDelayDialog.h"
#include "app/gui/widgets/ChooserFolders.h"
#include "app/project/AppSettings.h"
#include "app/project/ProjectDoc.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvala::gui {

namespace {

// Shared by both bars so they step by 20 and tick every 50 alike; the range is inclusive at both
// ends, so the balance bar runs from -BalanceBarMax through 0 to +BalanceBarMax.
QSlider* levelBar(int minimum, int maximum, const QString& name, QWidget* parent)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setObjectName(name);
    bar->setRange(minimum, maximum);
    bar->setPageStep(20);
    bar->setTickInterval(50);
    bar->setTickPosition(QSlider::TicksBelow);
    return bar;
}

} // namespace

AudioChannelPanel::AudioChannelPanel(app::ProjectDoc& doc, UiPrompts& prompts, int channel, PageMode mode,
                                     QWidget* parent)
    : QGroupBox(QStringLiteral("Channel %1").arg(channel), parent), m_doc(doc), m_prompts(prompts), m_channel(channel),
      m_mode(mode)
{
    setObjectName(QStringLiteral("channel%1").arg(channel));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("channel%1List").arg(channel));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The items' current row follows the widget's. A row of -1 (no selection) is passed on as is,
    // and showStatus then leaves the status bar alone.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        m_items.setCurrent(row);
        showStatus();
    });
    // Every double-clicked row goes to editDelay, which ignores rows that are not delay lines.
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { editDelay(m_list->row(item)); });

    // A row of tool buttons rather than a tool bar: the window counts its bars.
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    const struct {
        QStyle::StandardPixmap icon;
        const char* tip;
        void (AudioChannelPanel::*handler)();
    } buttons[] = {
        {QStyle::SP_MediaVolume, "Add audio file", &AudioChannelPanel::addAudioFile},
        {QStyle::SP_MediaPause, "Add delay", &AudioChannelPanel::addDelay},
        {QStyle::SP_ArrowUp, "Move item up in list", &AudioChannelPanel::moveUp},
        {QStyle::SP_ArrowDown, "Move item down in list", &AudioChannelPanel::moveDown},
        {QStyle::SP_DialogDiscardButton, "Delete selected item", &AudioChannelPanel::deleteSelected},
        {QStyle::SP_DialogResetButton, "Clear list", &AudioChannelPanel::clearList},
    };
    // Channel 2 numbers its buttons 306 to 311; any other channel number starts at 300.
    const int firstId = channel == 2 ? 306 : 300;
    for (std::size_t i = 0; i < std::size(buttons); ++i) {
        auto* a = new QAction(style()->standardIcon(buttons[i].icon), QString::fromUtf8(buttons[i].tip), this);
        auto* button = new QToolButton(this);
        button->setDefaultAction(a);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        bar->addWidget(button);
        // For example, the fourth button (Move down) of channel 1 is named "id303", and on channel
        // 2 it is "id309".
        a->setObjectName(QStringLiteral("id%1").arg(firstId + static_cast<int>(i)));
        a->setToolTip(QString::fromUtf8(buttons[i].tip));
        const auto handler = buttons[i].handler;
        // The member pointer is copied into the lambda, so each action calls its own handler after
        // the loop's table is gone.
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        // The index follows the table's order, so command(0) is Add audio file and command(5) is
        // Clear list.
        m_commands[i] = a;
    }
    bar->addStretch(1);

    m_volume = levelBar(0, audio_levels::VolumeBarMax, QStringLiteral("channel%1Volume").arg(channel), this);
    m_balance = levelBar(-audio_levels::BalanceBarMax, audio_levels::BalanceBarMax,
                         QStringLiteral("channel%1Balance").arg(channel), this);
    // A bar is applied when its movement ends: on release of a drag, at once for
    // keys, wheel and clicks beside the handle.
    for (QSlider* slider : {m_volume, m_balance}) {
        // One lambda serves both bars and picks the handler by comparing the bar's pointer.
        const auto moved = [this, slider] { slider == m_volume ? volumeMoved() : balanceMoved(); };
        connect(slider, &QSlider::sliderReleased, this, moved);
        // valueChanged also fires on every step of a drag. Skipping it while the handle is held
        // means only the final position is applied, by sliderReleased.
        connect(slider, &QSlider::valueChanged, this, [slider, moved] {
            if (!slider->isSliderDown()) {
                moved();
            }
        });
    }
    m_repeat = new QCheckBox(QStringLiteral("Repeat"), this);
    m_repeat->setObjectName(QStringLiteral("channel%1Repeat").arg(channel));
    // clicked, unlike toggled, is not emitted by setChecked, so load can set the box without
    // writing the flag back.
    connect(m_repeat, &QCheckBox::clicked, this, [this](bool on) { repeatClicked(on); });

    // Rows 0 and 2 hold the two titles across all three columns; rows 1 and 3 put each bar between
    // its end labels; row 4 holds Repeat.
    auto* levels = new QGridLayout;
    levels->addWidget(new QLabel(QStringLiteral("Volume"), this), 0, 0, 1, 3, Qt::AlignHCenter);
    levels->addWidget(new QLabel(QStringLiteral("Min"), this), 1, 0);
    levels->addWidget(m_volume, 1, 1);
    levels->addWidget(new QLabel(QStringLiteral("Max"), this), 1, 2);
    levels->addWidget(new QLabel(QStringLiteral("Balance"), this), 2, 0, 1, 3, Qt::AlignHCenter);
    levels->addWidget(new QLabel(QStringLiteral("L"), this), 3, 0);
    levels->addWidget(m_balance, 3, 1);
    levels->addWidget(new QLabel(QStringLiteral("R"), this), 3, 2);
    levels->addWidget(m_repeat, 4, 0, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    // Stretch factor 1 gives the list all spare height.
    layout->addWidget(m_list, 1);
    layout->addLayout(levels);
}

void AudioChannelPanel::load(const AudioChannelState& state)
{
    m_state = state;
    if (m_items.lines() != state.lines) {
        // New lines arrive with no row selected (-1).
        m_items.assign(state.lines, -1);
        showItems();
    }
    // Without these blockers, setValue would call volumeMoved and balanceMoved, which in Immediate
    // mode would write the converted values straight back to the project.
    const QSignalBlocker quietVolume(m_volume);
    const QSignalBlocker quietBalance(m_balance);
    // A bar the user holds is left alone: a refresh must not pull it away.
    if (!m_volume->isSliderDown()) {
        m_volume->setValue(audio_levels::positionFromVolume(state.volume));
    }
    if (!m_balance->isSliderDown()) {
        m_balance->setValue(audio_levels::positionFromBalance(state.balance));
    }
    // The box needs no blocker, as setChecked does not emit clicked.
    m_repeat->setChecked(state.repeat);
}

void AudioChannelPanel::loadFromProject()
{
    load(audio_lines::stateOfChannel(m_doc, m_channel));
}

AudioChannelState AudioChannelPanel::state() const
{
    // The lines are taken from m_items, which always holds the list as shown; the rest of the
    // state is whatever load and the handlers last stored.
    AudioChannelState state = m_state;
    state.lines = m_items.lines();
    return state;
}

void AudioChannelPanel::showItems()
{
    // Clearing the widget emits currentRowChanged(-1). Unblocked, it would reset the items'
    // current row before setCurrentRow could restore it.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const QString& line : m_items.lines()) {
        auto* item = new QListWidgetItem(line, m_list);
        item->setToolTip(line);
    }
    // The selection is restored from m_items; with signals blocked, this does not call showStatus,
    // so listChanged calls it afterwards.
    m_list->setCurrentRow(m_items.current());
}

void AudioChannelPanel::listChanged()
{
    showItems();
    m_state.lines = m_items.lines();
    if (m_mode == PageMode::Immediate) {
        // In Deferred mode the project is not touched; the lines wait in m_state until the owner
        // calls state().
        audio_lines::rebuildChannel(m_doc, m_channel, m_state.lines);
    }
    showStatus();
}

void AudioChannelPanel::addAudioFile()
{
    app::AppSettings& settings = app::AppSettings::instance();
    // Several files may be chosen at once. An empty result means the chooser was cancelled, and
    // nothing changes.
    const QStringList files = m_prompts.chooseOpenFiles(
        QStringLiteral("Add audio file"), chooserStartFolder(ChooserFolder::Music, settings.getLastAudioFolder()),
        audioFileFilter(), FileCount::Many);
    if (files.isEmpty()) {
        return;
    }
    QStringList all = m_items.lines();
    // appendAudioFiles grows `all` with the accepted files and reports how many it added, plus a
    // message about any it did not add.
    const AddFilesOutcome outcome = audio_lines::appendAudioFiles(files, all);
    if (outcome.added() > 0) {
        // The remembered folder is taken from the last line of the grown list.
        settings.setLastAudioFolderFromPath(all.last().toStdString());
        // The last row is selected. For example, 3 lines plus 2 added files make 5, and row 4
        // becomes current.
        m_items.assign(all, static_cast<int>(all.size()) - 1);
        listChanged();
    }
    // The warning is shown even when no file was added, and then the list stays as it was.
    if (!outcome.message().isEmpty()) {
        m_prompts.showMessage(BoxIcon::Warning, QStringLiteral("Warning"), outcome.message());
    }
}

void AudioChannelPanel::addDelay()
{
    AudioDelayDialog dialog(audio_lines::DelayDefaultSeconds, this);
    if (!m_prompts.runDialog(dialog)) {
        return;
    }
    m_items.append(audio_lines::delayLine(dialog.seconds()));
    listChanged();
}

void AudioChannelPanel::editDelay(int row)
{
    const QStringList& all = m_items.lines();
    // A negative row, a row past the end, or a line that is not a delay line opens no dialog.
    if (row < 0 || row >= all.size() || !audio_lines::isDelayLine(all[row])) {
        return;
    }
    // A delay line that does not parse opens at 0 seconds.
    AudioDelayDialog dialog(audio_lines::parseDelayLine(all[row]).value_or(0), this);
    if (!m_prompts.runDialog(dialog)) {
        return;
    }
    // The edited pause keeps its place in the list.
    m_items.replace(row, audio_lines::delayLine(dialog.seconds()));
    listChanged();
}

void AudioChannelPanel::moveUp()
{
    // When the items report no move, the widget and the project are left untouched; moveDown and
    // deleteSelected work the same way.
    if (m_items.moveUp()) {
        listChanged();
    }
}

void AudioChannelPanel::moveDown()
{
    if (m_items.moveDown()) {
        listChanged();
    }
}

void AudioChannelPanel::deleteSelected()
{
    if (m_items.removeCurrent()) {
        listChanged();
    }
}

void AudioChannelPanel::clearList()
{
    // An empty list asks no question.
    if (m_items.count() == 0) {
        return;
    }
    // Any answer other than Yes leaves the list as it is.
    if (m_prompts.ask(QStringLiteral("Confirm"),
                      QStringLiteral("Do you really want to clear channel %1?").arg(m_channel),
                      AskButtons::YesNo) != Answer::Yes) {
        return;
    }
    m_items.clear();
    listChanged();
}

void AudioChannelPanel::volumeMoved()
{
    // The bar position is converted to a volume by audio_levels; balanceMoved and repeatClicked
    // follow the same pattern of m_state first, then the project in Immediate mode.
    m_state.volume = audio_levels::volumeFromPosition(m_volume->value());
    if (m_mode == PageMode::Immediate) {
        m_doc.setVolume(m_channel, m_state.volume);
    }
}

void AudioChannelPanel::balanceMoved()
{
    m_state.balance = audio_levels::balanceFromPosition(m_balance->value());
    if (m_mode == PageMode::Immediate) {
        m_doc.setBalance(m_channel, m_state.balance);
    }
}

void AudioChannelPanel::repeatClicked(bool on)
{
    m_state.repeat = on;
    if (m_mode == PageMode::Immediate) {
        m_doc.setRepeat(m_channel, on);
    }
}

void AudioChannelPanel::showStatus()
{
    const int row = m_items.current();
    // Nothing is reported when no hook is set or no row is selected.
    if (!m_status || row < 0) {
        return;
    }
    // For example, on channel 2 with 5 items and row 1 selected, the panes show row 1's line,
    // "Audio channel 2" and "5 items".
    m_status({m_items.lines()[row], QStringLiteral("Audio channel %1").arg(m_channel),
              QStringLiteral("%1 items").arg(m_items.count())});
}

} // namespace corvala::gui
