/*
 * Builds Qt file-dialog filter strings: each entry is a name followed by space-separated patterns
 * in parentheses, entries are joined by ";;", and every filter ends with an all-files entry.
 */
#include "app/gui/rules/FileFilters.h"

#include "base/PictureFormat.h"

#include <QStringList>

namespace corvala::gui {

namespace {

QString patterns(const QStringList& extensions)
{
    QStringList out;
    for (const QString& ext : extensions) {
        // Only the all-lower and all-upper forms are listed, so ".jpg" gives "*.jpg *.JPG" and a
        // mixed-case ".Jpg" file matches neither.
        out << QStringLiteral("*") + ext.toLower() << QStringLiteral("*") + ext.toUpper();
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

QString projectFileFilter()
{
    return QStringLiteral("Corvala! project file (%1);;All files (*)").arg(patterns({".cpj"}));
}

QString imageFileFilter()
{
    QStringList all;
    QStringList each;
    for (const base::PictureFormatEntry& format : base::pictureFormats()) {
        QStringList extensions;
        for (std::string_view ext : format.extensions) {
            extensions << QString::fromUtf8(ext.data(), static_cast<qsizetype>(ext.size()));
        }
        all << extensions;
        each << QStringLiteral("%1 (%2)").arg(
            QString::fromUtf8(format.name.data(), static_cast<qsizetype>(format.name.size())), patterns(extensions));
    }
    // The first entry gathers every format's patterns, followed by one entry per format in the
    // table's order.
    return QStringLiteral("All pictures (%1);;%2;;All files (*)").arg(patterns(all), each.join(QStringLiteral(";;")));
}

QString audioFileFilter()
{
    // The audio types are fixed here rather than read from a format table.
    return QStringLiteral("All audio types (%1);;MP3  (%2);;Windows Media Audio (%3);;WAV  (%4);;All files (*)")
        .arg(patterns({".mp3", ".wma", ".wav"}), patterns({".mp3"}), patterns({".wma"}), patterns({".wav"}));
}

} // namespace corvala::gui
