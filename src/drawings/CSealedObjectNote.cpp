/*
 * Labels sealed objects with their specification row numbers. A note starts with one object, grows
 * as `TryMerge` joins touching neighbours, and `GetText` works out the label from the collected
 * objects each time it is asked.
 */
#include "drawings/CSealedObjectNote.h"

#include "drawings/CSpecTableProcessor.h"

#include "model/CJBSSealedObject.h"

#include <QStringList>

#include <cmath>

namespace {

NoteArea areaOf(const CJBSSealedObject& object)
{
    const PlanRect rect = object.GetBoundingRect();
    return { double(rect.top), double(rect.bottom), double(rect.left), double(rect.right) };
}

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-5;
}

} // namespace

CSealedObjectNote::CSealedObjectNote(const CFrameSectionCoords& coords, CJBSSealedObject* object,
    CSpecTableProcessor* table, CVGPGraphic* graphic, double textHeight)
    : CDrawingNote(KindSealedObject, coords, areaOf(*object), table, graphic, textHeight)
    , m_objects { object }
{
    setNumber(table->GetSealedObjectPosition(object));
    setPlacement(object->GetSpecialPos());
}

QString CSealedObjectNote::GetText() const
{
    QStringList numbers;
    CDatabaseId firstComponent;
    bool oneComponent = true;
    for (const CJBSSealedObject* object : m_objects) {
        if (!object || !object->IsPlaced())
            continue;
        // The first placed object sets the component to compare with: numbers 4, 4 of one
        // component give "4", numbers 4, 5 of two give "4,5".
        if (numbers.isEmpty())
            firstComponent = object->GetComponentId();
        else if (object->GetComponentId() != firstComponent)
            oneComponent = false;
        numbers << QString::number(m_table->GetSealedObjectPosition(object));
    }
    if (numbers.isEmpty())
        return QString();
    return oneComponent ? numbers.first() : numbers.join(QLatin1Char(','));
}

bool CSealedObjectNote::TryMerge(const CSealedObjectNote* other)
{
    if (!other)
        return false;
    const NoteArea& theirs = other->m_area;
    if (m_area.width() == 0 || m_area.height() == 0) {
        m_area = theirs;
    } else {
        // Each refusal comes before any change, so a false result leaves both notes as they were.
        // Edges 0 to 60 and 60 to 90 join to 0 to 90.
        if (!near(theirs.bottom, m_area.bottom) || !near(theirs.top, m_area.top))
            return false;
        if (near(m_area.right, theirs.left))
            m_area.right = theirs.right;
        else if (near(theirs.right, m_area.left))
            m_area.left = theirs.left;
        else
            return false;
    }
    // Appended even after a join on the left, so the label follows merge order, not position.
    m_objects.insert(m_objects.end(), other->m_objects.begin(), other->m_objects.end());
    return true;
}
