#pragma once
// ChunkedValues: a column of numbers read from a data block, grown in fixed
// chunks. A vector that doubles would hold up to twice the values it needs
// and copy them all at each growth, with old and new storage alive at once;
// a block of a million rows would then briefly need three times its size.

#include <cstddef>
#include <memory>
#include <vector>

namespace plot {

class ChunkedValues {
public:
    void push_back(double value)
    {
        if ((m_size & Mask) == 0)
            m_chunks.push_back(std::make_unique_for_overwrite<double[]>(ChunkSize));
        m_chunks.back()[m_size & Mask] = value;
        ++m_size;
    }
    double operator[](std::size_t i) const { return m_chunks[i >> Shift][i & Mask]; }
    std::size_t size() const { return m_size; }

private:
    static constexpr std::size_t Shift = 15;  // 256 KB a chunk
    static constexpr std::size_t ChunkSize = std::size_t(1) << Shift;
    static constexpr std::size_t Mask = ChunkSize - 1;

    std::vector<std::unique_ptr<double[]>> m_chunks;
    std::size_t m_size = 0;
};

}  // namespace plot
