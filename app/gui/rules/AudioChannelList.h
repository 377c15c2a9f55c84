#pragma once

#include <QString>
#include <QStringList>

namespace corvala::gui {

// The items of one audio channel as the Audio page edits them: the lines in play
// order (see audio_lines) and the current row, -1 for none. The list widget only
// shows this model and tells it which row the user chose; every toolbar command is
// one of the edits below, each false when it changes nothing.
class AudioChannelList {
public:
    const QStringList& lines() const { return m_lines; }
    int count() const { return static_cast<int>(m_lines.size()); }
    int current() const { return m_current; }

    // New lines with the row to make current (-1 for none).
    void assign(const QStringList& lines, int current);
    // The row the user chose; a row outside the lines is none.
    void setCurrent(int row);

    // Appended at the end, which becomes current.
    void append(const QString& line);
    // The line at row replaced; row becomes current.
    bool replace(int row, const QString& line);
    // The current line moved one up or down, and still current.
    bool moveUp();
    bool moveDown();
    // The current line removed; the line that took its place becomes current, or
    // the new last line when it was the last.
    bool removeCurrent();
    bool clear();

private:
    QStringList m_lines;
    int m_current = -1;
};

} // namespace corvala::gui
