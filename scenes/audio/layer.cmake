list(APPEND SCENE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioLayer.cpp ${CMAKE_CURRENT_LIST_DIR}/SettingsPanel.cpp)
list(APPEND SCENE_LIBS game_audio game_audio_settings audio_synth game_text game_save)
