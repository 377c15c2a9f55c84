/*
 * Moves the Background page's settings into the project: of() snapshots the five background fields
 * from the document, changedFields compares two snapshots in a fixed field order, and apply sets
 * only the fields that differ, in that same order.
 */
#include "app/gui/rules/BackgroundApply.h"

#include "app/project/ProjectDoc.h"

namespace corvala::gui {

BackgroundSettings BackgroundSettings::of(const app::ProjectDoc& doc)
{
    return BackgroundSettings{doc.getBackgroundImagePath(), doc.getBackgroundLayout(), doc.getBackgroundType(),
                              doc.getBackgroundColor(), doc.getPreserveBackgroundAspect()};
}

namespace background {

std::vector<BackgroundField> changedFields(const BackgroundSettings& current, const BackgroundSettings& wanted)
{
    // Equal settings give an empty list, and apply then changes nothing.
    std::vector<BackgroundField> fields;
    if (wanted.imagePath != current.imagePath) {
        fields.push_back(BackgroundField::ImagePath);
    }
    if (wanted.layout != current.layout) {
        fields.push_back(BackgroundField::Layout);
    }
    if (wanted.type != current.type) {
        fields.push_back(BackgroundField::Type);
    }
    if (wanted.colour != current.colour) {
        fields.push_back(BackgroundField::Colour);
    }
    if (wanted.preserveAspect != current.preserveAspect) {
        fields.push_back(BackgroundField::PreserveAspect);
    }
    return fields;
}

void apply(app::ProjectDoc& doc, const BackgroundSettings& wanted)
{
    // The current values are read from the document itself, so a field that already matches gets
    // no setter call; wanting only a new type and colour sets Type, then Colour.
    for (const BackgroundField field : changedFields(BackgroundSettings::of(doc), wanted)) {
        switch (field) {
        case BackgroundField::ImagePath:
            doc.setBackgroundImagePath(wanted.imagePath);
            break;
        case BackgroundField::Layout:
            doc.setBackgroundLayout(wanted.layout);
            break;
        case BackgroundField::Type:
            doc.setBackgroundType(wanted.type);
            break;
        case BackgroundField::Colour:
            doc.setBackgroundColor(wanted.colour);
            break;
        case BackgroundField::PreserveAspect:
            doc.setPreserveBackgroundAspect(wanted.preserveAspect);
            break;
        }
    }
}

} // namespace background
} // namespace corvala::gui
