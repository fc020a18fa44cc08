/*
 * Implements the part of the copier that both source kinds share. It reads the source header's
 * extents, passes the pen, fill and font state records straight to the destination writer, and
 * finishes the destination by rewriting its header before closing it. The state forwarders write
 * to the destination directly, so it must be open before the replay starts. lineZ reads z values
 * from the raw record being replayed.
 */
#include "viewer/convert/tsycopier.h"

#include "graphics/tsycodes.h"
#include "graphics/tsyrecords.h"

namespace viewer {

template <class Source>
bool TsyCopier<Source>::GetExtents(double& xmin, double& ymin, double& xmax, double& ymax)
{
    this->OpenRead();
    const bool read = this->IsOpen();
    if (read)
        this->Close();
    // These are copied even when the open failed, so callers must check the result before trusting
    // them.
    xmin = this->Xmin;
    ymin = this->Ymin;
    xmax = this->Xmax;
    ymax = this->Ymax;
    return read;
}

template <class Source>
void TsyCopier<Source>::FinishDestination()
{
    // A copier whose destination never opened has nothing to finish.
    if (!m_destination)
        return;
    m_destination->WriteHeader();
    m_destination->Close();
}

template <class Source>
void TsyCopier<Source>::SetPenColor(std::uint32_t color)
{
    m_destination->WritePenColor(color);
}

template <class Source>
void TsyCopier<Source>::SetPenStyle(std::uint8_t style)
{
    m_destination->WritePenStyle(style);
}

template <class Source>
void TsyCopier<Source>::SetPenWidth(std::int32_t width)
{
    m_destination->WritePenWidth(width);
}

template <class Source>
void TsyCopier<Source>::SetFillColor(std::uint32_t color)
{
    m_destination->WriteFillColor(color);
}

template <class Source>
void TsyCopier<Source>::SetFillStyle(std::uint8_t style)
{
    m_destination->WriteFillStyle(style);
}

template <class Source>
void TsyCopier<Source>::SetFont(const QString& name, int height, std::uint8_t style)
{
    m_destination->WriteFont(name, height, style);
}

template <class Source>
std::pair<double, double> TsyCopier<Source>::lineZ() const
{
    // A body shorter than 36 bytes is taken as lying at z 0 instead of being read.
    if (this->RecordCode() != gfx::TsyLine3D || this->RecordBody().size() < 36)
        return {0.0, 0.0};
    base::ByteReader r(this->RecordBody());
    const auto line = base::readFields<gfx::tsy::Line3D>(r);
    return {line.z1, line.z2};
}

// Both source kinds are built here, and the header's extern declarations keep other files from
// instantiating them again.
template class TsyCopier<gfx::g_object>;
template class TsyCopier<gfx::tsy2can_object>;

}  // namespace viewer
