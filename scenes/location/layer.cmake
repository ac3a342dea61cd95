list(APPEND SCENE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LocationScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneKit.cpp
)
list(APPEND SCENE_LIBS game_flow game_flow_popups engine_anim engine_ui)
# Developer builds put currency buttons into every location.
if(TORBEK_DEV_TOOLS AND TARGET game_flow_debug)
  list(APPEND SCENE_LIBS game_flow_debug)
  list(APPEND SCENE_DEFINITIONS TORBEK_DEBUG_BUTTONS=1)
endif()
