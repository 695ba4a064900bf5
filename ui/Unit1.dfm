object Form1: TForm1
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Form1'
  ClientHeight = 598
  ClientWidth = 808
  Color = clBtnFace
  Font.Charset = ANSI_CHARSET
  Font.Color = clWindowText
  Font.Height = -13
  Font.Name = #23435#20307
  Font.Style = []
  OldCreateOrder = False
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Image1: TImage
    Left = 0
    Top = 0
    Width = 808
    Height = 72
    Align = alTop
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 579
    Width = 808
    Height = 19
    Panels = <
      item
        Width = 50
      end>
  end
  object Button1: TButton
    Left = 709
    Top = 548
    Width = 75
    Height = 25
    Caption = #36864#20986
    TabOrder = 1
    OnClick = Button1Click
  end
  object Edit_SoftVer: TEdit
    Left = 321
    Top = 552
    Width = 121
    Height = 21
    TabOrder = 2
    Visible = False
  end
  object Button2: TButton
    Left = 617
    Top = 548
    Width = 75
    Height = 25
    Caption = #36719#20214#26356#26032
    TabOrder = 3
    OnClick = Button2Click
  end
  object PageControl1: TPageControl
    Left = 0
    Top = 72
    Width = 808
    Height = 473
    ActivePage = TabSheet1
    Align = alTop
    Style = tsButtons
    TabOrder = 4
    object TabSheet1: TTabSheet
      Caption = 'Zelv'#31616#20171
      object Memo1: TMemo
        Left = 0
        Top = 0
        Width = 800
        Height = 441
        Align = alClient
        Font.Charset = ANSI_CHARSET
        Font.Color = clWindowText
        Font.Height = -16
        Font.Name = #23435#20307
        Font.Style = []
        ParentFont = False
        ScrollBars = ssVertical
        TabOrder = 0
        WordWrap = False
      end
    end
    object TabSheet2: TTabSheet
      Caption = 'Zelv'#20869#23481
      ImageIndex = 1
      object GroupBox1: TGroupBox
        Left = 0
        Top = 0
        Width = 185
        Height = 441
        Align = alLeft
        TabOrder = 0
        object ListBox1: TListBox
          Left = 2
          Top = 15
          Width = 181
          Height = 424
          Align = alClient
          Font.Charset = ANSI_CHARSET
          Font.Color = clWindowText
          Font.Height = -19
          Font.Name = #24494#36719#38597#40657
          Font.Style = []
          ItemHeight = 25
          ParentFont = False
          TabOrder = 0
          OnClick = ListBox1Click
        end
      end
      object GroupBox2: TGroupBox
        Left = 185
        Top = 0
        Width = 615
        Height = 441
        Align = alClient
        TabOrder = 1
        object Memo2: TMemo
          Left = 2
          Top = 15
          Width = 611
          Height = 424
          Align = alClient
          Font.Charset = ANSI_CHARSET
          Font.Color = clWindowText
          Font.Height = -16
          Font.Name = #24494#36719#38597#40657
          Font.Style = []
          ParentFont = False
          ScrollBars = ssVertical
          TabOrder = 0
        end
      end
    end
  end
end
