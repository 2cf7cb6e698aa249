/*
 * Turns exporter calls into text that a test can compare by plain string equality. Each override
 * appends to the shared `calls` list, which therefore keeps the order in which calls arrive. The
 * line, arc, circle, ellipse, spline and polyline overrides append before they call the base, so a
 * shape's own entry stands ahead of the entries for the pieces the base makes of it. Segments,
 * construction lines, rays, points and triangles end here without a base call. Nothing in the
 * class empties the list, so a reused exporter adds to its earlier entries.
 */
#ifndef KVX_TESTS_CAD_RECORDINGEXPORTER_H
#define KVX_TESTS_CAD_RECORDINGEXPORTER_H

// An exporter that writes every call it receives as one line of text, so that tests can
// compare what entities and the exporter base hand on. Shape calls are recorded and then
// passed to the base, which breaks them down into the recorded primitives.

#include "cad/import_export/RExporter.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPoint.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RRay.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/RTriangle.h"
#include "cad/shapes/RXLine.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

class RecordingExporter : public RExporter {
public:
    using RExporter::RExporter;

    std::vector<std::string> calls;

    /// The recorded calls that begin with `prefix`.
    std::vector<std::string> callsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> matching;
        for (const auto& call : calls) {
            // Searching backwards from position 0 can match only at the start, so "line" does not
            // pick up "polyline" entries. An empty prefix matches every call.
            if (call.rfind(prefix, 0) == 0)
                matching.push_back(call);
        }
        return matching;
    }

    static std::string number(double value)
    {
        // The C library may print NaN with a sign or a suffix, depending on the platform, so it
        // gets one fixed spelling.
        if (std::isnan(value))
            return "nan";
        char text[32];
        // Four significant digits hide rounding noise: 0.30000000000000004 gives "0.3" and 1234.56
        // gives "1235". Tiny values and negative zero become plain 0, so that "-0" and "0" cannot
        // differ in a comparison.
        std::snprintf(text, sizeof text, "%.4g", std::fabs(value) < 1e-12 ? 0.0 : value);
        return text;
    }
    static std::string point(const RVector& v)
    {
        // Z is left out, so points that differ only in height give the same text.
        return "(" + number(v.GetX()) + "," + number(v.GetY()) + ")";
    }
    static std::string points(const std::vector<RVector>& list)
    {
        std::string text;
        for (const RVector& v : list)
            text += point(v);
        return text;
    }

    void StartEntity(bool topLevel) override
    {
        calls.push_back(std::string("start ") + (topLevel ? "top" : "nested"));
    }
    double ExportLine(const RLine& line, double offset) override
    {
        calls.push_back("line " + point(line.StartPoint()) + point(line.EndPoint()) + " offset "
            + number(offset));
        return RExporter::ExportLine(line, offset);
    }
    void ExportArc(const RArc& arc, double offset) override
    {
        // The arc's angles and direction are not written; arcs that differ only there look the
        // same in `calls`.
        calls.push_back("arc " + point(arc.GetCenter()) + " r " + number(arc.GetRadius())
            + " offset " + number(offset));
        RExporter::ExportArc(arc, offset);
    }
    void ExportCircle(const RCircle& circle) override
    {
        calls.push_back(
            "circle " + point(circle.GetCenter()) + " r " + number(circle.GetRadius()));
        RExporter::ExportCircle(circle);
    }
    void ExportEllipse(const REllipse& ellipse, double offset) override
    {
        calls.push_back("ellipse " + point(ellipse.GetCenter()) + " major "
            + point(ellipse.GetMajorPoint()) + " ratio " + number(ellipse.GetRatio())
            + " offset " + number(offset));
        RExporter::ExportEllipse(ellipse, offset);
    }
    void ExportSpline(const RSpline& spline, double offset) override
    {
        // The three labels stay even when their lists are empty: a cubic given by fit points alone
        // reads "spline degree 3 control knots fit(0,0)(1,1) offset 0".
        std::string call = "spline degree " + std::to_string(spline.GetDegree()) + " control";
        for (const RVector& p : spline.GetControlPoints())
            call += point(p);
        call += " knots";
        for (double knot : spline.GetKnots())
            call += " " + number(knot);
        call += " fit";
        for (const RVector& p : spline.GetFitPoints())
            call += point(p);
        calls.push_back(call + " offset " + number(offset));
        RExporter::ExportSpline(spline, offset);
    }
    void ExportPolyline(const RPolyline& polyline, bool polylineGen, double offset) override
    {
        std::string call = "polyline";
        for (int i = 0; i < polyline.VertexCount(); ++i)
            call += point(polyline.GetVertexAt(i));
        call += polyline.IsClosed() ? " closed" : " open";
        call += polylineGen ? " gen" : " segments";
        calls.push_back(call + " offset " + number(offset));
        RExporter::ExportPolyline(polyline, polylineGen, offset);
    }
    // The offset is neither recorded nor passed on.
    void ExportLineSegment(const RLine& line, double) override
    {
        calls.push_back("segment " + point(line.StartPoint()) + point(line.EndPoint()));
    }
    void ExportXLine(const RXLine& xline) override
    {
        calls.push_back("xline " + point(xline.GetBasePoint()) + point(xline.GetDirection()));
    }
    void ExportRay(const RRay& ray) override
    {
        calls.push_back("ray " + point(ray.GetBasePoint()) + point(ray.GetDirection()));
    }
    void ExportPoint(const RPoint& p) override { calls.push_back("point " + point(p.GetPosition())); }
    void ExportTriangle(const RTriangle&) override { calls.push_back("triangle"); }
};

#endif
