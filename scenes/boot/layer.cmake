list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BootScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PrivacyAcceptPopup.cpp
)
list(APPEND SCENE_LIBS game_flow engine_anim engine_ui)
