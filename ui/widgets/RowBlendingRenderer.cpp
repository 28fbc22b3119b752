#include "RowBlendingRenderer.h"

#include "PixelRows.h"

#include <type_traits>

namespace QBX
{

using namespace juce;

namespace
{
    using SavedState = RenderingHelpers::SoftwareRendererSavedState;

    /** JUCE's fill of an edge table with a picture at whole pixels into ARGB pixels, call for
        call, with its runs of pixels done by PixelRows. JUCE gives the first pixel of a run,
        and a run the clip covers in part, opacities of their own, and they keep them: a single
        pixel is blended by JUCE's own call, a run by PixelRows at the opacity JUCE gives it. */
    template <class SrcPixel>
    struct RowFill
    {
        RowFill (const Image::BitmapData& dest, const Image::BitmapData& src, int alpha, int x, int y)
            : destData (dest), srcData (src), extraAlpha (alpha + 1), xOffset (x), yOffset (y)
        {
        }

        void setEdgeTableYPos (int y) noexcept
        {
            linePixels = reinterpret_cast<PixelARGB*> (destData.getLinePointer (y));
            sourceLine = reinterpret_cast<const SrcPixel*> (srcData.getLinePointer (y - yOffset));
        }

        void handleEdgeTablePixel (int x, int alphaLevel) const noexcept
        {
            linePixels[x].blend (sourceLine[x - xOffset], (uint32) ((alphaLevel * extraAlpha) >> 8));
        }

        void handleEdgeTablePixelFull (int x) const noexcept
        {
            linePixels[x].blend (sourceLine[x - xOffset], (uint32) extraAlpha);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
        {
            run (x, width, (alphaLevel * extraAlpha) >> 8);
        }

        void handleEdgeTableLineFull (int x, int width) const noexcept
        {
            run (x, width, extraAlpha);
        }

    private:
        // where JUCE copies the row rather than blending it at the opacity
        static constexpr int copiedFrom = 0xfe;

        void run (int x, int width, int alphaLevel) const noexcept
        {
            auto* dest = linePixels + x;
            const auto* src = sourceLine + (x - xOffset);

            if constexpr (std::is_same_v<SrcPixel, PixelARGB>)
            {
                // JUCE's copy of an ARGB row blends it whole, as an opacity of 256 does
                PixelRows::blend (dest, src, width, alphaLevel < copiedFrom ? (uint32) alphaLevel : 256u);
            }
            else if (alphaLevel < copiedFrom)
            {
                for (int i = 0; i < width; ++i)
                    dest[i].blend (src[i], (uint32) alphaLevel);
            }
            else
            {
                PixelRows::copy (dest, src, width);
            }
        }

        const Image::BitmapData& destData;
        const Image::BitmapData& srcData;
        const int extraAlpha, xOffset, yOffset;
        PixelARGB* linePixels = nullptr;
        const SrcPixel* sourceLine = nullptr;
    };

    bool overlap (const Image::BitmapData& a, const Image::BitmapData& b) noexcept
    {
        const auto* aEnd = a.getLinePointer (a.height);
        const auto* bEnd = b.getLinePointer (b.height);
        return a.data < bEnd && b.data < aEnd;
    }

    /** Draws the picture as JUCE's renderer would when JUCE would copy it whole pixels to whole
        pixels into ARGB pixels from ARGB or RGB ones; false, having drawn nothing, otherwise. */
    bool drawnInRows (SavedState& state, const Image& picture, const AffineTransform& transform)
    {
        if (state.clip == nullptr || state.fillType.colour.isTransparent())
            return false;

        // JUCE's own test and rounding for a picture it copies rather than resamples
        const auto t = state.transform.getTransformWith (transform);

        if (! SavedState::isOnlyTranslationAllowingError (t, 0.002f))
            return false;

        auto tx = (int) (t.getTranslationX() * 256.0f);
        auto ty = (int) (t.getTranslationY() * 256.0f);

        if (state.interpolationQuality != Graphics::lowResamplingQuality && ((tx | ty) & 224) != 0)
            return false;

        tx = (tx + 128) >> 8;
        ty = (ty + 128) >> 8;

        const auto format = picture.getFormat();

        if (state.image.getFormat() != Image::ARGB || (format != Image::ARGB && format != Image::RGB))
            return false;

        const auto area = Rectangle<int> (tx, ty, picture.getWidth(), picture.getHeight()).getIntersection (state.getMaximumBounds());

        if (area.isEmpty())
            return true;

        const Image::BitmapData destData (state.image, Image::BitmapData::readWrite);
        const Image::BitmapData srcData (picture, Image::BitmapData::readOnly);

        if (destData.pixelStride != (int) sizeof (PixelARGB)
            || srcData.pixelStride != (format == Image::ARGB ? (int) sizeof (PixelARGB) : (int) sizeof (PixelRGB))
            || overlap (destData, srcData))
            return false;

        const auto clipped = state.clip->applyClipTo (*new SavedState::EdgeTableRegionType (area));

        if (clipped == nullptr)
            return true;

        const auto alpha = state.fillType.colour.getAlpha();

        auto* region = dynamic_cast<SavedState::EdgeTableRegionType*> (clipped.get());

        if (region == nullptr)
        {
            clipped->renderImageUntransformed (state, picture, alpha, tx, ty, false);
        }
        else if (format == Image::ARGB)
        {
            RowFill<PixelARGB> fill (destData, srcData, alpha, tx, ty);
            region->edgeTable.iterate (fill);
        }
        else
        {
            RowFill<PixelRGB> fill (destData, srcData, alpha, tx, ty);
            region->edgeTable.iterate (fill);
        }

        return true;
    }
}

void RowBlendingRenderer::drawImage (const Image& picture, const AffineTransform& transform)
{
    if (! drawnInRows (*stack, picture, transform))
        LowLevelGraphicsSoftwareRenderer::drawImage (picture, transform);
}

} // namespace QBX
