#pragma once

#include <string>

// Each generator writes its files under outDir at the exact relative paths the game loads and
// returns the number of failures (0 when everything was written).
int generateArt(const std::string& outDir, const std::string& sheetPath);
int generateSound(const std::string& outDir);
int generateFonts(const std::string& outDir);
// The icon theme folders under themeDir: hicolor/SIZE/apps/gloamdeck.png and .svg.
int generateIcons(const std::string& themeDir);
// The browser's icons in dir: icon-192.png, icon-512.png, icon-maskable-512.png and
// apple-touch-icon.png (180 px).
int generateWebIcons(const std::string& dir);
