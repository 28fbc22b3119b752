/*
 * Draws part of a picture under an axis-aligned transform from copies resampled once onto the
 * device's pixel grid and kept by key. draw works out the device scale and the picture's top-left
 * as a whole pixel plus a phase. A picture that lands one-to-one is drawn from an uncopied clip,
 * and one near whole pixels or too large for the budget is left to JUCE. Anything else is
 * resampled into a copy whose bytes count toward bytesHeld, and letGoOfLeastRecentlyDrawn evicts
 * copies by their drawCount stamps.
 */
#include "ScaledImageCache.h"

#include "DevicePixels.h"
#include "InkTiles.h"

#include <cmath>
#include <optional>

namespace QBX
{

using namespace juce;

namespace
{
    bool isWholePixelCopy (float scaleX, float scaleY, int phaseX, int phaseY) noexcept
    {
        // Scales must be within 1e-4 of 1, and the phases must be exactly zero after rounding.
        return std::abs (scaleX - 1.0f) < 1.0e-4f && std::abs (scaleY - 1.0f) < 1.0e-4f && phaseX == 0 && phaseY == 0;
    }
}

ScaledImageCache::Tiles::Tiles (const Image& picture)
    : ink (InkTiles::of (picture)), translucent (InkTiles::ofTranslucent (picture))
{
}

const std::vector<Rectangle<int>>& ScaledImageCache::Tiles::at (float opacity) const
{
    // Picks the ink tiles when the opacity comes to an alpha of 255, and the translucent tiles for
    // anything lower.
    return Colours::black.withAlpha (opacity).getAlpha() == 255 ? ink : translucent;
}

void ScaledImageCache::draw (Graphics& g, const Component& component, const Image& source,
                             Rectangle<int> area, const AffineTransform& transform, float opacity)
{
    area = area.getIntersection (source.getBounds());

    // An empty clip returns before any copy is made or stamped.
    if (area.isEmpty() || g.getInternalContext().isClipEmpty())
        return;

    const auto drawDirectly = [&] { g.drawImageTransformed (source.getClippedImage (area), transform); };

    // Only a transform without rotation or shear gets a device mapping; DevicePixels::of may also
    // give none, and either way JUCE draws the clipped picture itself.
    const auto mapping = transform.mat01 == 0.0f && transform.mat10 == 0.0f ? DevicePixels::of (g, component)
                                                                            : std::optional<DevicePixels>();
    if (! mapping.has_value())
    {
        drawDirectly();
        return;
    }

    // the picture's scale and its top-left on the device, split into whole pixels and a phase
    const auto scaleX = mapping->scaleX * transform.mat00;
    const auto scaleY = mapping->scaleY * transform.mat11;
    // The translation is scaled into device pixels and added to the mapping's origin; for example,
    // origin.x 5, scaleX 2 and mat02 3.25 give left 11.5.
    const auto left = mapping->origin.x + mapping->scaleX * transform.mat02;
    const auto top = mapping->origin.y + mapping->scaleY * transform.mat12;
    auto pixelX = std::floor (left), pixelY = std::floor (top);
    auto phaseX = roundToInt ((left - pixelX) * phaseSteps), phaseY = roundToInt ((top - pixelY) * phaseSteps);

    // A fraction that rounds up to phaseSteps is a whole pixel; carrying it keeps the phase below
    // phaseSteps, so one placement has one key.
    if (phaseX == (int) phaseSteps) { phaseX = 0; pixelX += 1.0f; }
    if (phaseY == (int) phaseSteps) { phaseY = 0; pixelY += 1.0f; }

    // in pieces only where the picture lands on whole pixels exactly, which its pieces do too
    if (mapping->landsOneToOne (transform))
    {
        // Keyed at scale 1 and phase 0, so every one-to-one draw of this area shares one entry;
        // these entries count nothing against the budget and leave only on clear.
        const Key key { source.getPixelData(), area.getX(), area.getY(), area.getWidth(), area.getHeight(), 1.0f, 1.0f, 0, 0 };
        auto found = uncopied.find (key);

        if (found == uncopied.end())
        {
            auto picture = source.getClippedImage (area);
            found = uncopied.emplace (key, Uncopied { source, picture, Tiles (picture) }).first;
        }

        InkTiles::draw (g, found->second.area, found->second.tiles.at (opacity), mapping->onPixel ({ pixelX, pixelY }));
        return;
    }

    // near whole pixels JUCE copies it as it is
    if (isWholePixelCopy (scaleX, scaleY, phaseX, phaseY))
    {
        drawDirectly();
        return;
    }

    // The copy spans the phase plus the scaled area, rounded up; for example, left 10.3, scaleX
    // 1.5 and a 7-pixel area give ceil(0.3 + 10.5) = 11.
    const auto width = (int) std::ceil (left - pixelX + scaleX * (float) area.getWidth());
    const auto height = (int) std::ceil (top - pixelY + scaleY * (float) area.getHeight());
    const auto bytes = (size_t) width * (size_t) height * 4;

    // A copy that alone would exceed the budget is never made.
    if (width <= 0 || height <= 0 || bytes > budget)
    {
        drawDirectly();
        return;
    }

    const Key key { source.getPixelData(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                    scaleX, scaleY, phaseX, phaseY };
    auto found = copies.find (key);

    if (found == copies.end())
    {
        // Cleared to transparent, so pixels the resampling leaves untouched add nothing; lastDrawn
        // starts at 0 and is stamped only after eviction.
        Copy copy { source, Image (Image::ARGB, width, height, true), {}, bytes, 0 };

        {
            // JUCE's own resampling, at the place between pixels the key names: a copy then
            // depends on nothing but its key, whichever of the components that share it
            // happens to be drawn first
            Graphics resampled (copy.scaled);
            resampled.drawImageTransformed (source.getClippedImage (area),
                                            AffineTransform::scale (scaleX, scaleY)
                                                .translated ((float) phaseX / phaseSteps, (float) phaseY / phaseSteps));
        }

        copy.tiles = Tiles (copy.scaled);

        found = copies.emplace (key, std::move (copy)).first;
        bytesHeld += bytes;
        ++copiesMade;
        // Passing the new entry keeps it from eviction while its lastDrawn of 0 would make it the
        // oldest.
        letGoOfLeastRecentlyDrawn (found);
    }

    // Each draw takes a larger stamp, so the lowest lastDrawn belongs to the copy drawn longest
    // ago.
    found->second.lastDrawn = ++drawCount;

    InkTiles::draw (g, found->second.scaled, found->second.tiles.at (opacity), mapping->onPixel ({ pixelX, pixelY }));
}

void ScaledImageCache::drawArea (Graphics& g, const Component& component, const Image& source,
                                 Rectangle<int> destination, Rectangle<int> area)
{
    if (area.isEmpty() || ! g.getInternalContext().clipRegionIntersects (destination))
        return;

    // Maps area onto destination by scale and offset; for example, a 100x50 area into 200x100 at
    // (10, 20) gives scale 2 and translation (10, 20).
    draw (g, component, source, area,
          AffineTransform::scale ((float) destination.getWidth() / (float) area.getWidth(),
                                  (float) destination.getHeight() / (float) area.getHeight())
              .translated ((float) destination.getX(), (float) destination.getY()),
          1.0f);
}

void ScaledImageCache::drawImageButton (Graphics& g, ImageButton& button, const Image& image,
                                        Rectangle<int> box, Colour overlay, float opacity)
{
    // A disabled button draws at three tenths of its opacity.
    if (! button.isEnabled())
        opacity *= 0.3f;

    const auto fit = RectanglePlacement (RectanglePlacement::stretchToFit).getTransformToFit (image.getBounds().toFloat(),
                                                                                              box.toFloat());

    // An opaque overlay fills over the image's whole alpha, so the image is drawn only when the
    // overlay lets it show through.
    if (! overlay.isOpaque())
    {
        // Set on the context for the drawing, and passed to draw for its choice of tiles.
        g.setOpacity (opacity);
        draw (g, button, image, image.getBounds(), fit, opacity);
    }

    // a colour filled through the image's alpha, as JUCE draws it (no button of ours has one)
    if (! overlay.isTransparent())
    {
        g.setColour (overlay);
        g.drawImageTransformed (image, fit, true);
    }
}

void ScaledImageCache::clear()
{
    // drawCount and copiesMade are kept, so stamps keep rising across a clear.
    copies.clear();
    uncopied.clear();
    bytesHeld = 0;
}

void ScaledImageCache::letGoOfLeastRecentlyDrawn (Copies::const_iterator keep)
{
    while (bytesHeld > budget)
    {
        auto oldest = copies.end();

        // A linear scan for the smallest lastDrawn, skipping keep.
        for (auto it = copies.begin(); it != copies.end(); ++it)
            if (it != keep && (oldest == copies.end() || it->second.lastDrawn < oldest->second.lastDrawn))
                oldest = it;

        // Nothing but keep is left to evict.
        if (oldest == copies.end())
            return;

        bytesHeld -= oldest->second.bytes;
        copies.erase (oldest);
    }
}

} // namespace QBX
