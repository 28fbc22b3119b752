#pragma once

/** The plug-in's identity as the processor, the models and the editor show it. */
namespace ProductInfo
{
    inline constexpr const char* productName = "Kestrune Morvek";
    inline constexpr const char* makerName = "Kestrune";
    inline constexpr const char* version = "1.0.3";

    /** The maker's web page, opened by the editor's logo. */
    inline constexpr const char* makerWebsite = "https://www.kestrune.com";
}
