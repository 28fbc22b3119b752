#include "RowBlendingRenderer.h"

#include "PixelRows.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace QBX
{

using namespace juce;

namespace
{
    using SavedState = RenderingHelpers::SoftwareRendererSavedState;

    // the coverage JUCE's edge tables give a pixel wholly inside a shape
    constexpr int fullLevel = 0xff;

    // JUCE's renderer places a picture it copies in 256ths of a pixel
    constexpr float subPixelSteps = 256.0f;

    /** JUCE's fill of an edge table with a picture at whole pixels into ARGB pixels, call for
        call, with its runs of pixels done by PixelRows, but for one rule. JUCE blends the
        first pixel of a run wholly covered at the picture's opacity and the rest of the run at
        255/256 of it; where the run starts depends on the clip, so a pixel a repaint's area
        begins at would come out a level apart from the same pixel painted with its
        neighbours. Here a wholly covered pixel is blended as the run it starts, so a picture
        draws the same pixels under any clip. A pixel the clip covers in part keeps the
        opacity JUCE gives it, and a single pixel is blended by JUCE's own call. */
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
            run (x, 1, (fullLevel * extraAlpha) >> 8);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
        {
            run (x, width, (alphaLevel * extraAlpha) >> 8);
        }

        void handleEdgeTableLineFull (int x, int width) const noexcept
        {
            run (x, width, (fullLevel * extraAlpha) >> 8);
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

    /** JUCE's solid-colour fill of an edge table into ARGB pixels, but for one rule. JUCE
        blends a pixel the shape covers in part at its coverage when it stands alone and a
        256th more strongly when it is part of a run of pixels of one coverage (the top or
        bottom row of a glyph's bar). Where a run starts depends on the clip, so a pixel a
        repaint's area begins at would come out a level apart from the same pixel painted
        with its neighbours. Here every pixel of a run is blended as a pixel alone. */
    struct SolidFill
    {
        SolidFill (const Image::BitmapData& dest, PixelARGB fillColour) : destData (dest), colour (fillColour) {}

        void setEdgeTableYPos (int y) noexcept
        {
            linePixels = reinterpret_cast<PixelARGB*> (destData.getLinePointer (y));
        }

        void handleEdgeTablePixel (int x, int alphaLevel) const noexcept
        {
            linePixels[x].blend (colour, (uint32) alphaLevel);
        }

        void handleEdgeTablePixelFull (int x) const noexcept
        {
            linePixels[x].blend (colour);
        }

        void handleEdgeTableLine (int x, int width, int alphaLevel) const noexcept
        {
            if (alphaLevel >= fullLevel)
            {
                handleEdgeTableLineFull (x, width);
                return;
            }

            for (auto* p = linePixels + x; p < linePixels + x + width; ++p)
                p->blend (colour, (uint32) alphaLevel);
        }

        void handleEdgeTableLineFull (int x, int width) const noexcept
        {
            // an opaque colour blended is the colour
            if (colour.getAlpha() == 0xff)
            {
                std::fill (linePixels + x, linePixels + x + width, colour);
                return;
            }

            for (auto* p = linePixels + x; p < linePixels + x + width; ++p)
                p->blend (colour);
        }

    private:
        const Image::BitmapData& destData;
        const PixelARGB colour;
        PixelARGB* linePixels = nullptr;
    };

    /** Fills a shape through the state's clip: a solid colour into ARGB pixels by SolidFill,
        anything else as JUCE does. */
    void fillThroughClip (SavedState& state, SavedState::EdgeTableRegionType* shape)
    {
        const SavedState::BaseRegionType::Ptr toFill (shape);

        if (! state.fillType.isColour() || state.image.getFormat() != Image::ARGB)
        {
            state.fillShape (toFill, false);
            return;
        }

        const auto clipped = state.clip->applyClipTo (toFill);

        if (clipped == nullptr)
            return;

        const auto colour = state.fillType.colour.getPixelARGB();

        if (auto* region = dynamic_cast<SavedState::EdgeTableRegionType*> (clipped.get()))
        {
            const Image::BitmapData destData (state.image, Image::BitmapData::readWrite);
            SolidFill fill (destData, colour);
            region->edgeTable.iterate (fill);
            return;
        }

        clipped->fillAllWithColour (state, colour, false);
    }

    /** What JUCE's glyph cache draws a glyph's edge table into: the renderer's state. */
    struct GlyphTarget
    {
        void fillEdgeTable (const EdgeTable& glyph, float x, int y) const
        {
            auto* shape = new SavedState::EdgeTableRegionType (glyph);
            shape->edgeTable.translate (x, y);

            // JUCE's thickening of light text, as its own glyph drawing does
            if (state.fillType.isColour())
                if (const auto brightness = state.fillType.colour.getBrightness() - 0.5f; brightness > 0.0f)
                    shape->edgeTable.multiplyLevels (1.0f + 1.6f * brightness);

            fillThroughClip (state, shape);
        }

        SavedState& state;
    };

    using GlyphCache = RenderingHelpers::GlyphCache<RenderingHelpers::CachedGlyphEdgeTable<GlyphTarget>, GlyphTarget>;

    /** A buffer that holds part of a window, seen as the window: a pixel of the window at
        (x, y) is the buffer's pixel at (x, y) plus the origin that moves the window onto the
        buffer. The view reaches from the window's top-left to the buffer's bottom-right, and
        the renderer drawing into it is clipped to the buffer's areas, so it touches no pixel
        outside the buffer. */
    class WindowView : public ImagePixelData
    {
    public:
        WindowView (const Image& buffer, Point<int> origin)
            : ImagePixelData (buffer.getFormat(), buffer.getWidth() - origin.x, buffer.getHeight() - origin.y),
              pixels (buffer),
              offset (-origin)
        {
        }

        std::unique_ptr<LowLevelGraphicsContext> createLowLevelContext() override
        {
            return std::make_unique<LowLevelGraphicsSoftwareRenderer> (Image (this));
        }

        Ptr clone() override { return new WindowView (pixels.createCopy(), -offset); }

        std::unique_ptr<ImageType> createType() const override { return pixels.getPixelData()->createType(); }

        void initialiseBitmapData (Image::BitmapData& bitmap, int x, int y, Image::BitmapData::ReadWriteMode mode) override
        {
            const Image::BitmapData whole (pixels, mode);
            const auto step = (std::ptrdiff_t) (x - offset.x) * whole.pixelStride + (std::ptrdiff_t) (y - offset.y) * whole.lineStride;

            bitmap.data = whole.data + step;
            bitmap.size = (size_t) ((std::ptrdiff_t) whole.size - step);
            bitmap.pixelFormat = whole.pixelFormat;
            bitmap.lineStride = whole.lineStride;
            bitmap.pixelStride = whole.pixelStride;
        }

    private:
        Image pixels;
        const Point<int> offset;   // where the buffer's top-left lies in the window
    };

    /** Whether the pixels of the destination's area and the source share memory. Only the
        area's: a window's view of its buffer starts well before the buffer's memory. */
    bool overlap (const Image::BitmapData& dest, Rectangle<int> destArea, const Image::BitmapData& src) noexcept
    {
        const auto* destBegin = dest.getPixelPointer (destArea.getX(), destArea.getY());
        const auto* destEnd = dest.getPixelPointer (destArea.getRight(), destArea.getBottom() - 1);
        return destBegin < src.getLinePointer (src.height) && src.data < destEnd;
    }

    /** Draws the picture as JUCE's renderer would when JUCE would copy it whole pixels to whole
        pixels into ARGB pixels from ARGB or RGB ones; false, having drawn nothing, otherwise. */
    bool drawnInRows (SavedState& state, const Image& picture, const AffineTransform& transform)
    {
        if (state.clip == nullptr || state.fillType.colour.isTransparent())
            return false;

        // JUCE's own rounding for a picture it copies rather than resamples
        const auto t = state.transform.getTransformWith (transform);

        if (! RowBlendingRenderer::isCopied (t, state.interpolationQuality))
            return false;

        const auto tx = ((int) (t.getTranslationX() * subPixelSteps) + 128) >> 8;
        const auto ty = ((int) (t.getTranslationY() * subPixelSteps) + 128) >> 8;

        const auto format = picture.getFormat();

        if (state.image.getFormat() != Image::ARGB || (format != Image::ARGB && format != Image::RGB))
            return false;

        // within the clip's bounds: a window's view of its buffer reaches outside the buffer
        const auto area = Rectangle<int> (tx, ty, picture.getWidth(), picture.getHeight())
                              .getIntersection (state.getMaximumBounds())
                              .getIntersection (state.clip->getClipBounds());

        if (area.isEmpty())
            return true;

        const Image::BitmapData destData (state.image, Image::BitmapData::readWrite);
        const Image::BitmapData srcData (picture, Image::BitmapData::readOnly);

        if (destData.pixelStride != (int) sizeof (PixelARGB)
            || srcData.pixelStride != (format == Image::ARGB ? (int) sizeof (PixelARGB) : (int) sizeof (PixelRGB))
            || overlap (destData, area, srcData))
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

/** Where to draw: into a view of the buffer in the window's own coordinates, when the
    buffer starts inside the window (the origin moves the window up and left onto it);
    into the buffer as it is otherwise. */
struct RowBlendingRenderer::Target
{
    Target (const Image& buffer, Point<int> bufferOrigin, RectangleList<int> bufferClip)
        : image (buffer), origin (bufferOrigin), clip (std::move (bufferClip))
    {
        if (buffer.isNull() || origin.isOrigin() || origin.x > 0 || origin.y > 0)
            return;

        image = Image (new WindowView (buffer, origin));
        clip.offsetAll (-origin);
        origin = {};
    }

    Image image;
    Point<int> origin;
    RectangleList<int> clip;
};

bool RowBlendingRenderer::isCopied (const AffineTransform& t, Graphics::ResamplingQuality quality) noexcept
{
    // JUCE's own test: a translation, less than an eighth of a pixel past whole pixels (at any
    // place at the lowest quality)
    if (! SavedState::isOnlyTranslationAllowingError (t, 0.002f))
        return false;

    const auto tx = (int) (t.getTranslationX() * subPixelSteps);
    const auto ty = (int) (t.getTranslationY() * subPixelSteps);

    return quality == Graphics::lowResamplingQuality || ((tx | ty) & 224) == 0;
}

RowBlendingRenderer::RowBlendingRenderer (const Image& imageToRenderOn, Point<int> origin, const RectangleList<int>& initialClip)
    : RowBlendingRenderer (Target (imageToRenderOn, origin, initialClip))
{
}

RowBlendingRenderer::RowBlendingRenderer (const Target& target)
    : LowLevelGraphicsSoftwareRenderer (target.image, target.origin, target.clip)
{
}

void RowBlendingRenderer::drawGlyph (int glyphNumber, const AffineTransform& glyphTransform)
{
    auto& state = *stack;

    if (state.clip == nullptr || ! glyphTransform.isOnlyTranslation() || state.transform.isRotated || ! state.fillType.isColour())
    {
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, glyphTransform);
        return;
    }

    // where and how large JUCE's renderer draws the glyph
    Point<float> position (glyphTransform.getTranslationX(), glyphTransform.getTranslationY());
    auto font = state.font;

    if (state.transform.isOnlyTranslated)
    {
        position += state.transform.offset.toFloat();
    }
    else
    {
        const auto& t = state.transform.complexTransform;
        position = state.transform.transformed (position);
        font.setHeight (state.font.getHeight() * t.mat11);

        const auto xScale = t.mat00 / t.mat11;

        if (std::abs (xScale - 1.0f) > 0.01f)
            font.setHorizontalScale (xScale);
    }

    GlyphTarget target { state };
    GlyphCache::getInstance().drawGlyph (target, font, glyphNumber, position);
}

void RowBlendingRenderer::fillPath (const Path& path, const AffineTransform& pathTransform)
{
    auto& state = *stack;

    if (state.clip == nullptr)
        return;

    // JUCE scans a path within the clip's bounds and puts an edge beyond their right side a
    // 256th of a pixel inside it: a shape the bounds cut would come out a level lighter in
    // their last column. Within the path's own bounds (and a pixel more) nothing is cut.
    constexpr int farthest = 1 << 14;
    const auto t = state.transform.getTransformWith (pathTransform);
    const auto area = path.getBoundsTransformed (t).getSmallestIntegerContainer().expanded (1)
                          .getIntersection ({ -farthest, -farthest, 2 * farthest, 2 * farthest });

    if (area.intersects (state.clip->getClipBounds()))
        fillThroughClip (state, new SavedState::EdgeTableRegionType (area, path, t));
}

void RowBlendingRenderer::fillRectList (const RectangleList<float>& list)
{
    auto& state = *stack;

    // one rectangle JUCE fills by the same rule whatever the clip; several it fills as a shape
    if (state.clip == nullptr || list.getNumRectangles() == 1 || state.transform.isRotated)
    {
        LowLevelGraphicsSoftwareRenderer::fillRectList (list);
        return;
    }

    RectangleList<float> onDevice (list);
    onDevice.transformAll (state.transform.getTransform());
    fillThroughClip (state, new SavedState::EdgeTableRegionType (onDevice));
}

void RowBlendingRenderer::drawLine (const Line<float>& line)
{
    // JUCE's own line, filled as a path is here
    Path p;
    p.addLineSegment (line, 1.0f);
    fillPath (p, {});
}

void RowBlendingRenderer::drawImage (const Image& picture, const AffineTransform& transform)
{
    if (! drawnInRows (*stack, picture, transform))
        LowLevelGraphicsSoftwareRenderer::drawImage (picture, transform);
}

} // namespace QBX
