#include "GlowComposite.h"

#include "InkTiles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace QBX
{

using namespace juce;

namespace
{
    /** One row of the glow's bytes blended over the bytes below at multiplier m (see
        composeGlow). Every product fits 16 bits (at most 256 * 255), so the compiler runs the
        loop on many bytes a step; where the processor has AVX2, on twice as many. */
   #if defined (__x86_64__) && defined (__GNUC__) && ! defined (__clang__)
    __attribute__ ((target_clones ("avx2", "default")))
   #endif
    void blendRow (uint8* out, const uint8* under, const uint8* colour, const uint8* alpha, size_t bytes, uint16 m)
    {
        for (size_t i = 0; i < bytes; ++i)
        {
            const auto kept = (uint16) (256 - (uint16) ((uint16) (m * alpha[i]) >> 8));
            const auto value = (uint16) ((uint16) ((uint16) (m * colour[i]) >> 8) + (uint16) ((uint16) (under[i] * kept) >> 8));
            out[i] = (uint8) (value > 255 ? 255 : value);
        }
    }
}

GlowComposite::GlowComposite (Component& backgroundToCover, TiledCachedImage& pixels,
                              FilmstripComponent& lavaToCover, FadingImageComponent& glowToCompose)
    : background (backgroundToCover), backgroundPixels (pixels), lava (lavaToCover), glow (glowToCompose)
{
    backgroundPixels.coveredArea = [this] (Graphics& g) { return coveredArea (g, background); };
    lava.coveredArea = [this] (Graphics& g) { return coveredArea (g, lava); };
    glow.coveredArea = [this] (Graphics& g) { return coveredArea (g, glow); };
    glow.paintCovered = [this] (Graphics& g) { paint (g); };
}

GlowComposite::~GlowComposite()
{
    backgroundPixels.coveredArea = nullptr;
    lava.coveredArea = nullptr;
    glow.coveredArea = nullptr;
    glow.paintCovered = nullptr;
}

std::optional<GlowComposite::Layout> GlowComposite::layoutIn (Graphics& g) const
{
    auto* parent = glow.getParentComponent();

    if (parent == nullptr || background.getParentComponent() != parent || lava.getParentComponent() != parent
        || ! glow.isVisible() || glow.getImage().isNull())
        return {};

    // components drawn in a see-through layer, or the background resampled, are left to JUCE
    for (const Component* c : std::initializer_list<const Component*> { &background, &lava, &glow })
        if (c->getAlpha() < 1.0f || ! c->getTransform().isIdentity())
            return {};

    const auto device = DevicePixels::of (g, glow);

    if (backgroundPixels.getImage().getFormat() != Image::RGB || ! backgroundPixels.copiedAt (g).has_value()
        || ! device.has_value())
        return {};

    const auto backgroundIndex = parent->getIndexOfChildComponent (&background);
    const auto lavaIndex = parent->getIndexOfChildComponent (&lava);
    const auto glowIndex = parent->getIndexOfChildComponent (&glow);

    if (! (backgroundIndex < lavaIndex && lavaIndex < glowIndex))
        return {};

    // One rectangle, so leaving it out of the layers' clip splits the repaint's rectangles
    // little: the glow's bounds, cut back from one side past each sibling lying between the
    // background and the glow, the side that leaves the most.
    auto covered = glow.getLocalBounds().reduced (margin);

    for (int i = backgroundIndex + 1; i < glowIndex; ++i)
    {
        const auto* between = parent->getChildComponent (i);

        if (between == &lava || ! between->isVisible())
            continue;

        const auto clear = between->getBounds().expanded (margin) - glow.getPosition();

        if (! clear.intersects (covered))
            continue;

        const Rectangle<int> cuts[] { covered.withLeft (clear.getRight()), covered.withRight (clear.getX()),
                                      covered.withTop (clear.getBottom()), covered.withBottom (clear.getY()) };
        covered = *std::max_element (std::begin (cuts), std::end (cuts), [] (auto a, auto b)
                                     { return (int64) a.getWidth() * a.getHeight() < (int64) b.getWidth() * b.getHeight(); });
    }

    if (covered.isEmpty())
        return {};

    Layout layout;
    layout.device = *device;
    layout.area = Rectangle<float> (device->origin.x, device->origin.y,
                                    (float) glow.getWidth() * device->scaleX, (float) glow.getHeight() * device->scaleY)
                      .getSmallestIntegerContainer();
    layout.covered = covered;
    return layout;
}

RectangleList<int> GlowComposite::coveredArea (Graphics& g, const Component& sibling) const
{
    if (const auto layout = layoutIn (g))
        return layout->covered + glow.getPosition() - sibling.getPosition();

    return {};
}

void GlowComposite::paint (Graphics& g)
{
    const auto layout = layoutIn (g);

    if (! layout.has_value())
        return;

    prepare (*layout);
    noteLavaChanges (g);

    const auto placement = layout->device.onPixel (devicePixels.getPosition().toFloat());
    const auto level = roundToInt (glow.getOpacity() * 255.0f);
    auto& context = g.getInternalContext();

    // JUCE clips to the device pixels a rectangle touches and leaves out only those wholly
    // inside one: the pixels at the covered area's edges are drawn by the layers and by this,
    // which draws last and replaces them
    Graphics::ScopedSaveState inside (g);
    g.reduceClipRegion (layout->covered);

    const auto reaches = [&] (Rectangle<int> pixels)
    {
        return context.clipRegionIntersects (pixels.toFloat().transformedBy (placement).getSmallestIntegerContainer());
    };

    for (size_t i = 0; i < tiles.size(); ++i)
    {
        const auto& tile = tiles[i];

        if (! reaches (tile))
            continue;

        // composed only in the strips the repaint reaches, the part below in one go
        Rectangle<int> belowToCompose;

        for (auto s = firstStrip[i]; s < firstStrip[i + 1]; ++s)
            if (! belowIsValid[s] && reaches (strips[s]))
            {
                belowToCompose = belowToCompose.isEmpty() ? strips[s] : belowToCompose.getUnion (strips[s]);
                belowIsValid[s] = true;
                composedLevel[s] = -1;
            }

        if (! belowToCompose.isEmpty())
            composeBelow (g, belowToCompose);

        for (auto s = firstStrip[i]; s < firstStrip[i + 1]; ++s)
            if (composedLevel[s] != level && belowIsValid[s] && reaches (strips[s]))
            {
                composeGlow (s, level);
                composedLevel[s] = level;
            }

        g.drawImageTransformed (composed.getClippedImage (tile),
                                AffineTransform::translation ((float) tile.getX(), (float) tile.getY()).followedBy (placement));
    }
}

void GlowComposite::prepare (const Layout& layout)
{
    const auto& device = layout.device;
    const auto area = layout.area;

    if (area == devicePixels && device.scaleX == scaleX && device.scaleY == scaleY && glow.getImage() == glowImage
        && backgroundPixels.getImage() == backgroundImage)
        return;

    devicePixels = area;
    scaleX = device.scaleX;
    scaleY = device.scaleY;
    glowImage = glow.getImage();
    backgroundImage = backgroundPixels.getImage();

    const auto width = area.getWidth(), height = area.getHeight();
    below = Image (Image::RGB, width, height, true);
    composed = Image (Image::RGB, width, height, true);
    tiles = InkTiles::covering (width, height);
    strips.clear();
    firstStrip.clear();

    for (const auto& tile : tiles)
    {
        firstStrip.push_back (strips.size());

        for (int y = tile.getY(); y < tile.getBottom(); y += stripRows)
            strips.push_back (tile.withY (y).withHeight (jmin (stripRows, tile.getBottom() - y)));
    }

    firstStrip.push_back (strips.size());
    belowIsValid.assign (strips.size(), false);
    composedLevel.assign (strips.size(), -1);

    // the glow opaque, as its paint draws it: the pixels JUCE blends at an opacity
    Image picture (Image::ARGB, width, height, true);
    {
        Graphics onPicture (picture);
        onPicture.addTransform (AffineTransform::scale (device.scaleX, device.scaleY)
                                    .translated (device.origin - area.getPosition().toFloat()));
        onPicture.reduceClipRegion (glow.getLocalBounds());
        glow.drawImage (onPicture, 1.0f);
    }

    // laid out as the bytes of RGB pixels, so composing is one loop over a row's bytes
    const auto bytes = (size_t) width * (size_t) height * 3;
    glowColour.assign (bytes, 0);
    glowAlpha.assign (bytes, 0);
    const Image::BitmapData pixels (picture, Image::BitmapData::readOnly);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* p = reinterpret_cast<const PixelARGB*> (pixels.getPixelPointer (x, y));
            auto* colour = glowColour.data() + ((size_t) y * (size_t) width + (size_t) x) * 3;
            auto* alpha = glowAlpha.data() + ((size_t) y * (size_t) width + (size_t) x) * 3;
            colour[PixelRGB::indexR] = p->getRed();
            colour[PixelRGB::indexG] = p->getGreen();
            colour[PixelRGB::indexB] = p->getBlue();
            std::fill (alpha, alpha + 3, p->getAlpha());
        }

    stripHasInk.assign (strips.size(), false);

    for (size_t i = 0; i < strips.size(); ++i)
        for (int y = strips[i].getY(); y < strips[i].getBottom() && ! stripHasInk[i]; ++y)
        {
            const auto* alpha = glowAlpha.data() + ((size_t) y * (size_t) width + (size_t) strips[i].getX()) * 3;
            stripHasInk[i] = std::any_of (alpha, alpha + strips[i].getWidth() * 3, [] (uint8 a) { return a != 0; });
        }

    lavaFrame = -1;
}

void GlowComposite::noteLavaChanges (Graphics& g)
{
    const auto frame = lava.frameShown();

    if (frame == lavaFrame && lava.inColour == lavaInColour && lava.isVisible() == lavaVisible
        && lava.getBounds() == lavaBounds)
        return;

    if (lava.inColour != lavaInColour || lava.isVisible() != lavaVisible || lava.getBounds() != lavaBounds
        || ! DevicePixels::of (g, lava).has_value())
    {
        belowIsValid.assign (strips.size(), false);
    }
    else
    {
        const auto lavaDevice = *DevicePixels::of (g, lava);
        const auto changed = lava.getChange (lavaFrame, frame).toFloat();
        const auto onDevice = Rectangle<float> (lavaDevice.origin.x + changed.getX() * lavaDevice.scaleX,
                                                lavaDevice.origin.y + changed.getY() * lavaDevice.scaleY,
                                                changed.getWidth() * lavaDevice.scaleX,
                                                changed.getHeight() * lavaDevice.scaleY)
                                  .getSmallestIntegerContainer().expanded (1) - devicePixels.getPosition();

        for (size_t i = 0; i < strips.size(); ++i)
            if (strips[i].intersects (onDevice))
                belowIsValid[i] = false;
    }

    lavaFrame = frame;
    lavaInColour = lava.inColour;
    lavaVisible = lava.isVisible();
    lavaBounds = lava.getBounds();
}

void GlowComposite::composeBelow (Graphics& g, Rectangle<int> area)
{
    // the background's kept pixels, which it copies whole pixels to whole pixels
    {
        const auto backgroundAt = *backgroundPixels.copiedAt (g) - devicePixels.getPosition();
        const auto& kept = backgroundPixels.getImage();
        const auto inBackground = (area - backgroundAt).getIntersection (kept.getBounds());
        const Image::BitmapData from (kept, Image::BitmapData::readOnly);
        Image::BitmapData to (below, Image::BitmapData::writeOnly);

        for (int y = inBackground.getY(); y < inBackground.getBottom(); ++y)
            std::memcpy (to.getPixelPointer (inBackground.getX() + backgroundAt.x, y + backgroundAt.y),
                         from.getPixelPointer (inBackground.getX(), y), (size_t) inBackground.getWidth() * 3);
    }

    // the lava, drawn by its own paint
    if (lava.isVisible())
    {
        const auto lavaDevice = *DevicePixels::of (g, lava);
        Graphics onBelow (below);
        onBelow.reduceClipRegion (area);
        onBelow.addTransform (AffineTransform::scale (lavaDevice.scaleX, lavaDevice.scaleY)
                                  .translated (lavaDevice.origin - devicePixels.getPosition().toFloat()));
        onBelow.reduceClipRegion (lava.getLocalBounds());
        lava.paintFrame (onBelow);
    }
}

void GlowComposite::composeGlow (size_t stripIndex, int level)
{
    // JUCE blends a picture at opacity level / 255 with each channel of its pixels (the
    // alpha too) scaled by level / 256, dropping the remainder; from level 254 it blends
    // the picture as it is. Over an opaque pixel the result is
    //     glow * m / 256 + below * (256 - alpha * m / 256) / 256,
    // each division dropping its remainder, limited to 255.
    const auto m = (uint16) (level >= 254 ? 256 : level);
    const auto& tile = strips[stripIndex];
    const auto rowBytes = (size_t) tile.getWidth() * 3;
    const Image::BitmapData from (below, Image::BitmapData::readOnly);
    Image::BitmapData to (composed, Image::BitmapData::writeOnly);

    for (int y = tile.getY(); y < tile.getBottom(); ++y)
    {
        const auto* under = from.getPixelPointer (tile.getX(), y);
        auto* out = to.getPixelPointer (tile.getX(), y);

        if (! stripHasInk[stripIndex] || m == 0)
        {
            std::memcpy (out, under, rowBytes);
            continue;
        }

        const auto start = ((size_t) y * (size_t) devicePixels.getWidth() + (size_t) tile.getX()) * 3;
        const auto* colour = glowColour.data() + start;
        const auto* alpha = glowAlpha.data() + start;

        blendRow (out, under, colour, alpha, rowBytes, m);
    }
}

} // namespace QBX
