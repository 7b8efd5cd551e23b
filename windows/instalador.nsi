; The Windows installer, made with Debian's NSIS by the Windows build (windows/CMakeLists.txt):
; installs the program folder for the current user (no administrator needed), adds Start-menu
; entries and an uninstaller. The player's data, in %APPDATA%\Plataformas, is never touched.
; Defines: VERSION, ORIGEN (the program folder), SALIDA (the installer's file).
; A 64-bit installer for the 64-bit game (and Unicode throughout).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"

Name "Plataformas ${VERSION}"
OutFile "${SALIDA}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Plataformas"
InstallDirRegKey HKCU "Software\Plataformas" "Carpeta"

!define DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\Plataformas"
!define ESQUEMA "Software\Classes\plataformas"
!define MUI_ICON "${ORIGEN}\..\plataformas.ico"
!define MUI_UNICON "${ORIGEN}\..\plataformas.ico"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\plataformas.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Section "Plataformas"
  SetOutPath "$INSTDIR"
  File /r "${ORIGEN}\*.*"
  WriteUninstaller "$INSTDIR\desinstalar.exe"
  CreateDirectory "$SMPROGRAMS\Plataformas"
  CreateShortcut "$SMPROGRAMS\Plataformas\Plataformas.lnk" "$INSTDIR\plataformas.exe"
  CreateShortcut "$SMPROGRAMS\Plataformas\Editor de niveles.lnk" "$INSTDIR\plataformas-editor.exe"
  CreateShortcut "$SMPROGRAMS\Plataformas\Léeme.lnk" "$INSTDIR\LEEME.txt"
  CreateShortcut "$SMPROGRAMS\Plataformas\Desinstalar Plataformas.lnk" "$INSTDIR\desinstalar.exe"
  WriteRegStr HKCU "Software\Plataformas" "Carpeta" "$INSTDIR"
  WriteRegStr HKCU "${DESINSTALAR}" "DisplayName" "Plataformas"
  WriteRegStr HKCU "${DESINSTALAR}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${DESINSTALAR}" "DisplayIcon" "$INSTDIR\plataformas.exe"
  WriteRegStr HKCU "${DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKCU "${DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKCU "${DESINSTALAR}" "NoModify" 1
  WriteRegDWORD HKCU "${DESINSTALAR}" "NoRepair" 1
  ; A click on a plataformas://HOST/paquete/HASH link (on an exchange's page) plays that pack:
  ; the scheme is this user's, no administrator needed.
  WriteRegStr HKCU "${ESQUEMA}" "" "URL:Enlace de Plataformas"
  WriteRegStr HKCU "${ESQUEMA}" "URL Protocol" ""
  WriteRegStr HKCU "${ESQUEMA}\DefaultIcon" "" '"$INSTDIR\plataformas.exe",0'
  WriteRegStr HKCU "${ESQUEMA}\shell\open\command" "" '"$INSTDIR\plataformas.exe" "%1"'
SectionEnd

; Only what the installer put there: the program folder's own files, the Start-menu entries and
; the registry keys (the link scheme's among them). %APPDATA%\Plataformas (progress, packs' progress, the editor's levels) stays.
Section "Uninstall"
  Delete "$SMPROGRAMS\Plataformas\*.lnk"
  RMDir "$SMPROGRAMS\Plataformas"
  RMDir /r "$INSTDIR\assets"
  RMDir /r "$INSTDIR\licencias"
  Delete "$INSTDIR\plataformas.exe"
  Delete "$INSTDIR\plataformas-editor.exe"
  Delete "$INSTDIR\plataformas-nivel.exe"
  Delete "$INSTDIR\LEEME.txt"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${DESINSTALAR}"
  DeleteRegKey HKCU "Software\Plataformas"
  DeleteRegKey HKCU "${ESQUEMA}"
SectionEnd
