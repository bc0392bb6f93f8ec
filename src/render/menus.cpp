#include <GL/gl.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "render/gl_passes.h"
#include "render/screens.h"
#include "render/screen_space.h"

namespace {

constexpr float ButtonWidth = 192.0f;  // every button's picture, screen units
constexpr float ButtonHeight = 48.0f;
// Index of the loading picture among the start-up pictures.
constexpr int StartupLoadingPicture = 1;
// The arrow at the right end of an Options value box, menu units.
constexpr int OptionArrowRoom = 8;

// The buttons of the current screen from the menu table, each lit while its hover flag is set
// or it has the focus. Expects the screen pass with blending off.
void drawButtons(const FrontEnd& frontEnd, const TextureSet& textures) {
    const MenuItems items = menuItemsOf(frontEnd.gameState);
    const int focus = focusedMenuItem(frontEnd);
    for (int i = 0; i < items.count; ++i) {
        const MenuItem& item = items.items[i];
        if (item.hover < 0) continue;
        const bool lit = frontEnd.menuHover[item.hover] || i == focus;
        glBindTexture(GL_TEXTURE_2D, textures[lit ? item.litPicture : item.picture]);
        glPushMatrix();
        glTranslatef(item.drawX, item.drawY, 0);
        drawQuad(0, 0, ButtonWidth, ButtonHeight);
        glPopMatrix();
    }
}

// The backgrounds: masked ones multiply their mask into the screen and add their picture,
// opaque ones replace the screen. Both leave blending off for what follows on the screen.
void drawMaskedBackground(uint32_t mask, uint32_t picture) {
    glEnable(GL_BLEND);
    drawMaskedQuad(mask, picture, 0, 0, ScreenSpaceWidth, ScreenSpaceHeight);
    glDisable(GL_BLEND);
}

void drawOpaqueBackground(uint32_t picture) {
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, picture);
    drawQuad(0, 0, ScreenSpaceWidth, ScreenSpaceHeight);
}

void drawCarSelect(const FrontEnd& frontEnd, const TextureSet& textures) {
    drawMaskedBackground(textures[names::CarSelectMask], textures[names::CarSelectPicture]);
    if (!frontEnd.carAvailable[frontEnd.selectedCar]) {
        glEnable(GL_BLEND);
        drawMaskedQuad(textures[names::NotAvailableSignMask],
                       textures[names::NotAvailableSignPicture], 350, 100, 734, 484);
        glDisable(GL_BLEND);
    }
    drawButtons(frontEnd, textures);
}

// Over a screen cleared to black the mask's product is black and the picture added shows
// alone: the background is the picture, drawn opaque.
void drawTrackSelect(const FrontEnd& frontEnd, const TextureSet& textures) {
    drawOpaqueBackground(textures[names::TrackSelectPicture]);
    glBindTexture(GL_TEXTURE_2D, textures[names::trackPictureSlot(frontEnd.selectedTrack)]);
    drawQuad(117, 110, 117 + 564, 110 + 380);
    if (!frontEnd.trackAvailable[frontEnd.selectedTrack]) {
        glEnable(GL_BLEND);
        glPushMatrix();
        glTranslatef(430, 160, 0);
        glRotatef(45, 0, 0, 1);
        drawMaskedQuad(textures[names::NotAvailableStampMask],
                       textures[names::NotAvailableStampPicture], 0, 0, 256, 128);
        glPopMatrix();
        glDisable(GL_BLEND);
    }
    drawButtons(frontEnd, textures);
}

// The small font's text centred on the box (10 units a character).
int centredTextX(const MenuItem& item, const char* text) {
    return (item.x0 + item.x1 + 1) / 2 - 5 * static_cast<int>(std::strlen(text));
}

// A volume level as the Options screen shows it: "OFF" or "70%".
void levelText(char (&text)[16], int level) {
    if (level > 0) {
        std::snprintf(text, sizeof text, "%d%%", level);
    } else {
        std::snprintf(text, sizeof text, "OFF");
    }
}

// The text of an Options value box.
void optionText(const Settings& settings, MenuAction action, char (&text)[16]) {
    switch (action) {
        case MenuAction::Resolution:
            std::snprintf(text, sizeof text, "%dx%d", settings.screenWidth, settings.screenHeight);
            break;
        case MenuAction::ColourDepth:
            std::snprintf(text, sizeof text, "%d BIT", settings.colourBits);
            break;
        case MenuAction::DepthBuffer:
            std::snprintf(text, sizeof text, "%d BIT", settings.depthBits);
            break;
        case MenuAction::GraphicsQuality:
            std::snprintf(text, sizeof text, "%s",
                          settings.quality == Quality::Low      ? "LOW"
                          : settings.quality == Quality::Medium ? "MEDIUM"
                                                                : "HIGH");
            break;
        case MenuAction::SoundToggle:
            levelText(text, shownLevel(settings.soundOn, settings.effectsLevel));
            break;
        case MenuAction::MusicToggle:
            levelText(text, shownLevel(settings.musicOn, settings.musicLevel));
            break;
        case MenuAction::MouseSensitivity:
            std::snprintf(text, sizeof text, "%d", settings.mouseSensitivity);
            break;
        default: text[0] = '\0'; break;
    }
}

// The values of the Options screen in white, as the Controls screen prints its keys: each
// centred in its box, a little left of the middle to keep clear of the box's arrow.
void drawOptionValues(const Settings& settings, const Font& font) {
    for (const MenuItem& item : menuItemsOf(Options)) {
        if (!isOptionValue(item.action)) continue;
        char text[16];
        optionText(settings, item.action, text);
        const int middleX = (item.x0 + item.x1 + 1) / 2 - OptionArrowRoom / 2;
        // A glyph is 16 units high; screen space is y up.
        const int y = ScreenSpaceHeight - (item.y0 + item.y1 + 1) / 2 - 8;
        printText(font, middleX - 5 * static_cast<int>(std::strlen(text)), y, 0, "%s", text);
    }
}

// The key and the gamepad control of every action, centred in their boxes; the box waiting
// for a new one asks for it in orange.
void drawControlValues(const FrontEnd& frontEnd, const Controls& controls, const Font& font) {
    const MenuItems items = menuItemsOf(frontEnd.gameState);
    for (int i = 0; i < items.count; ++i) {
        const MenuItem& item = items.items[i];
        const bool key = item.action == MenuAction::BindKey;
        if (!key && item.action != MenuAction::BindPad) continue;
        const bool waiting = i == frontEnd.bindingBox;
        const char* text = waiting ? (key ? "PRESS A KEY" : "PRESS A BUTTON")
                           : key   ? keyName(controls.key(item.control))
                                   : padName(controls.pad(item.control));
        // A glyph is 16 units high; screen space is y up.
        printText(font, centredTextX(item, text), ScreenSpaceHeight - item.y0 - 21, waiting ? 1 : 0,
                  "%s", text);
    }
}

// A frame in the highlight orange, 3 units wide, just outside a value box that has the focus
// (the buttons show it with their lit pictures).
void drawValueFocus(const FrontEnd& frontEnd) {
    const int focus = focusedMenuItem(frontEnd);
    if (focus < 0) return;
    const MenuItem& item = menuItemsOf(frontEnd.gameState).items[focus];
    if (item.hover >= 0) return;
    glpass::screen();
    const ScreenSpace screen;
    glDisable(GL_TEXTURE_2D);
    glColor4f(0xfc / 255.0f, 0xa3 / 255.0f, 0x11 / 255.0f, 1);
    // Screen space is y up: the box's top edge y0 lies at 600 - y0.
    const float left = item.x0 - 4.0f, right = item.x1 + 5.0f;
    const float bottom = ScreenSpaceHeight - item.y1 - 5.0f, top = ScreenSpaceHeight - item.y0 + 4.0f;
    constexpr float Width = 3.0f;
    glBegin(GL_QUADS);
    const float bars[4][4] = {{left, bottom, right, bottom + Width},
                              {left, top - Width, right, top},
                              {left, bottom, left + Width, top},
                              {right - Width, bottom, right, top}};
    for (const auto& b : bars) {
        glVertex2f(b[0], b[1]);
        glVertex2f(b[2], b[1]);
        glVertex2f(b[2], b[3]);
        glVertex2f(b[0], b[3]);
    }
    glEnd();
}

}  // namespace

void drawLoadingScreen(const StartupTextures& startup) {
    glpass::screen();
    const ScreenSpace screen;
    glBindTexture(GL_TEXTURE_2D, startup.startupTextureIds[StartupLoadingPicture]);
    drawQuad(0, 0, ScreenSpaceWidth, ScreenSpaceHeight);
}

namespace {

// The selected car's name over its turntable (above the sign of a locked car, which says how to
// win it) and the figure of each rating bar beside its label.
void drawCarFacts(const FrontEnd& frontEnd, const Fonts& fonts) {
    const int car = frontEnd.selectedCar;
    if (car < 0 || car >= CarCount) return;
    printText(fonts.largeFont, 360, 490, 0, "%s", names::CarDisplayNames[car]);
    const CarSpec& spec = carSpec(car);
    const float ratings[4] = {spec.acceleration, spec.topSpeed, spec.torqueScale,
                              spec.dampingScale};
    for (int i = 0; i < 4; ++i)
        printText(fonts.smallFont, 278, 432 - 100 * i, 0, "%3i",
                  static_cast<int>(ratings[i] * 100.0f + 0.5f));
}

// Which race of the championship the selections lead to.
void drawChampionshipHeading(const FrontEnd& frontEnd, const Fonts& fonts) {
    printText(fonts.smallFont, 520, 578, 1, "CHAMPIONSHIP RACE %i OF %i", frontEnd.selectedTrack,
              MenuTrackCount);
}

// Where the records panel lies over the track picture (screen units, y up), and where its
// columns' text starts (see the panel's picture).
constexpr float RecordsLeft = 117, RecordsBottom = 110, RecordsWidth = 564, RecordsHeight = 90;
constexpr int RecordColumns[2] = {117 + 14, 117 + 296};
constexpr int RecordTimeY = 156, RecordCarY = 136, RecordModeY = 116;

// One record in its column: the time, the car, the mode and the day (UTC) it was set.
void addRecord(TextBatch& large, TextBatch& small, int x, const Record& record) {
    if (!record.set()) {
        large.add(x, RecordTimeY, 0, "-:--.--");
        small.add(x, RecordCarY, 1, "NO RECORD YET");
        return;
    }
    const int ticks = record.ticks;
    large.add(x, RecordTimeY, 0, "%d:%02d.%02d", ticks / 6000, ticks / 100 % 60, ticks % 100);
    small.add(x, RecordCarY, 0, "%s", names::CarDisplayNames[record.car]);
    const std::time_t when = static_cast<std::time_t>(record.date);
    std::tm day{};
    gmtime_r(&when, &day);
    small.add(x, RecordModeY, 1, "%s %04d-%02d-%02d", raceModeName(record.mode), day.tm_year + 1900,
              day.tm_mon + 1, day.tm_mday);
}

// The chosen track's best lap and best race on their panel over the track picture.
void drawTrackRecords(const FrontEnd& frontEnd, const Records& records, const TextureSet& textures,
                      const Fonts& fonts) {
    const int track = frontEnd.selectedTrack;
    if (track < FirstTrack || track > LastTrack) return;
    {
        glpass::screen();
        const ScreenSpace screen;
        // Opaque: the track picture's name label lies under it.
        glDisable(GL_BLEND);
        glColor4f(1, 1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, textures[names::TrackRecordsPanel]);
        drawQuad(RecordsLeft, RecordsBottom, RecordsLeft + RecordsWidth, RecordsBottom + RecordsHeight);
    }
    TextBatch large(fonts.largeFont), small(fonts.smallFont);
    const TrackRecords& shown = records.of(track);
    addRecord(large, small, RecordColumns[0], shown.bestLap);
    addRecord(large, small, RecordColumns[1], shown.bestRace);
    large.draw();
    small.draw();
}

}  // namespace

void drawMenuPointer(int mouseX, int mouseY, const TextureSet& textures) {
    glpass::screen();
    const ScreenSpace screen;
    glBindTexture(GL_TEXTURE_2D, textures[names::Pointer]);
    glTranslatef(static_cast<float>(mouseX), static_cast<float>(580 - mouseY), 0);
    glBegin(GL_TRIANGLES);
    glTexCoord2f(0.5f, 1);
    glVertex2f(0, 20);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(15, 5);
    glEnd();
}

void drawMenus(const MenuFrame& frame) {
    const FrontEnd& frontEnd = frame.frontEnd;
    const TextureSet& textures = frame.textures;
    const bool carSelection = isCarSelection(frontEnd.gameState);
    if (carSelection) {
        drawCarPreview(frame.catalogue[frontEnd.selectedCar], frontEnd.previewAngle,
                       textures[names::ShinePicture]);
    }

    {
        glpass::screen();
        const ScreenSpace screen;
        switch (frontEnd.gameState) {
            case MainMenu:
                // Masked, but over black: the picture alone (see drawTrackSelect).
                drawOpaqueBackground(textures[names::MainMenuPicture]);
                drawButtons(frontEnd, textures);
                break;
            case CarSelect:
            case ChampionshipCarSelect: drawCarSelect(frontEnd, textures); break;
            case TrackSelect:
            case ChampionshipTrackSelect: drawTrackSelect(frontEnd, textures); break;
            case PauseMenu:
                drawOpaqueBackground(textures[names::PauseBackground]);
                drawButtons(frontEnd, textures);
                break;
            case Options:
                drawOpaqueBackground(textures[names::OptionsBackground]);
                drawButtons(frontEnd, textures);
                break;
            case ControlsScreen:
                drawOpaqueBackground(textures[names::ControlsBackground]);
                drawButtons(frontEnd, textures);
                break;
            case Credits:
                drawOpaqueBackground(textures[names::CreditsBackground]);
                drawButtons(frontEnd, textures);
                break;
            case NetworkMenu:
                drawOpaqueBackground(textures[names::NetworkBackground]);
                drawButtons(frontEnd, textures);
                break;
            case HostLobby:
            case GuestLobby:
                drawOpaqueBackground(textures[names::LobbyBackground]);
                drawButtons(frontEnd, textures);
                break;
            case Race:
            case ReplayScreen: break;
        }
    }
    if (carSelection) {
        drawRatingBars(carSpec(frontEnd.selectedCar), textures);
        drawCarFacts(frontEnd, frame.fonts);
    }
    if (frame.championship && (carSelection || isTrackSelection(frontEnd.gameState)))
        drawChampionshipHeading(frontEnd, frame.fonts);
    if (frame.timeTrial && (carSelection || isTrackSelection(frontEnd.gameState)))
        printText(frame.fonts.smallFont, 690, 578, 1, "TIME TRIAL");
    if (frame.records && isTrackSelection(frontEnd.gameState))
        drawTrackRecords(frontEnd, *frame.records, textures, frame.fonts);
    if (frontEnd.gameState == Options) drawOptionValues(frame.settings, frame.fonts.smallFont);
    if (frontEnd.gameState == ControlsScreen)
        drawControlValues(frontEnd, frame.controls, frame.fonts.smallFont);
    if (frame.network) drawNetworkValues(frontEnd, *frame.network, frame.fonts);
    drawValueFocus(frontEnd);
    // While the keyboard or a gamepad leads, the pointer is not shown.
    if (focusedMenuItem(frontEnd) < 0) drawMenuPointer(frontEnd.menuMouseX, frontEnd.menuMouseY, textures);
}

void drawMenuFrame(const MenuFrame& frame) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat lightPosition[] = {0.0f, 0.0f, 0.0f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, lightPosition);
    drawMenus(frame);
}
