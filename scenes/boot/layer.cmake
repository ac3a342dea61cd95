list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BootScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivacyPolicyPopup.cpp
)
list(APPEND SCENE_LIBS game_flow game_sdk game_text engine_anim engine_ui engine_culture)
