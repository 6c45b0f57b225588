// GameManager's message pop-up, panel and tab switching, and the pause of a button.
#include "core/GameManager.h"

#include "core/SoundManager.h"
#include "platform/Screen.h"

namespace lifelong {

void GameManager::Message(const std::string& message, const std::optional<std::string>& header,
                          const std::optional<Color>& color) {
    if (errorHeaderColor) errorHeaderColor->SetColor(color ? *color : yellow);
    if (errorHeader) errorHeader->SetText(header ? *header : Warning_LN.GetText());
    if (errorObject) errorObject->SetActive(true);
    if (errorMessage) errorMessage->SetText(message);
    if (soundManager) soundManager->PlaySound(color && *color == green ? goodSound : badSound);
}

void GameManager::RefuseTypedValue(const std::optional<Color>& color) {
    Message(PleaseEnterValue_LN.GetText(), InvalidValue_LN.GetText(), color);
}

void GameManager::OpenPanel(SceneObject* panel) {
    PlayClick();
    OpenPanelSilently(panel);
}

void GameManager::OpenPanelSilently(SceneObject* panel) {
    if (visiblePanel) visiblePanel->SetActive(false);
    if (panel) panel->SetActive(true);
    visiblePanel = panel;
}

void GameManager::TabSelected(SceneObject* image) {
    if (selectedButton) selectedButton->SetColor(Color::White());
    selectedButton = image;
    if (selectedButton) selectedButton->SetColor(pink);
}

void GameManager::ActiveButton(SceneObject* button, std::uint8_t delayTime) {
    if (!button) return;
    // Kept by id: the button may be gone when the pause ends, and the routine dies with the screen.
    const std::uint32_t id = button->Id();
    Screen& screen = GetScreen();
    Platform().scheduler->CallOnce(delayTime, [&screen, id] {
        if (SceneObject* paused = screen.FindById(id)) paused->SetInteractable(true);
    });
}

void GameManager::Naber() { Platform().log->Error("naber çalışltı laan"); }

}  // namespace lifelong
