<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CDataExchange</name>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>请输入一个介于 %1 和 %2 之间的整数。</translation>
    </message>
    <message>
        <source>Please enter no more than %1 characters.</source>
        <translation>请输入不超过 %1 个字符。</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>请输入一个整数。</translation>
    </message>
    <message>
        <source>Please enter a positive integer.</source>
        <translation>请输入一个正整数。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds characters that the phone&apos;s code page %2 cannot store.</source>
        <translation>“%1”中有话机的代码页 %2 无法保存的字符。</translation>
    </message>
    <message>
        <source>%1: please enter an integer between %2 and %3.</source>
        <translation>%1：请输入一个介于 %2 和 %3 之间的整数。</translation>
    </message>
</context>
<context>
    <name>CDirectoryDlg</name>
    <message>
        <source>Select a Directory</source>
        <translation>选择目录</translation>
    </message>
</context>
<context>
    <name>CToolDlg</name>
    <message>
        <source>Update Program</source>
        <translation>更新程序</translation>
    </message>
    <message>
        <source>Update PFlash</source>
        <translation>更新 PFlash</translation>
    </message>
    <message>
        <source>Phone Settings</source>
        <translation>话机设置</translation>
    </message>
    <message>
        <source>Update Ring</source>
        <translation>更新铃声</translation>
    </message>
    <message>
        <source>Update Alternate</source>
        <translation>更新备用设置</translation>
    </message>
    <message>
        <source>Update DigitMap</source>
        <translation>更新拨号规则</translation>
    </message>
    <message>
        <source>List Phones</source>
        <translation>列出话机</translation>
    </message>
    <message>
        <source> Debug IP Only</source>
        <translation> 只调试此 IP</translation>
    </message>
    <message>
        <source>Start Debug</source>
        <translation>开始调试</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>退  出</translation>
    </message>
    <message>
        <source>PFlash Page</source>
        <translation>PFlash 页</translation>
    </message>
    <message>
        <source>Page 0</source>
        <translation>第 0 页</translation>
    </message>
    <message>
        <source>Page 1</source>
        <translation>第 1 页</translation>
    </message>
    <message>
        <source>Page 2</source>
        <translation>第 2 页</translation>
    </message>
    <message>
        <source>Page 3</source>
        <translation>第 3 页</translation>
    </message>
    <message>
        <source>Page 4</source>
        <translation>第 4 页</translation>
    </message>
    <message>
        <source>Page 5</source>
        <translation>第 5 页</translation>
    </message>
    <message>
        <source>Page 6</source>
        <translation>第 6 页</translation>
    </message>
    <message>
        <source>Page 7</source>
        <translation>第 7 页</translation>
    </message>
    <message>
        <source>Page 8</source>
        <translation>第 8 页</translation>
    </message>
    <message>
        <source>Page 9</source>
        <translation>第 9 页</translation>
    </message>
    <message>
        <source>Page 10</source>
        <translation>第 10 页</translation>
    </message>
    <message>
        <source>Page 11</source>
        <translation>第 11 页</translation>
    </message>
    <message>
        <source>Page 12</source>
        <translation>第 12 页</translation>
    </message>
    <message>
        <source>Page 13</source>
        <translation>第 13 页</translation>
    </message>
    <message>
        <source>Page 14</source>
        <translation>第 14 页</translation>
    </message>
    <message>
        <source>Page 15</source>
        <translation>第 15 页</translation>
    </message>
    <message>
        <source>PFlash Type</source>
        <translation>PFlash 类型</translation>
    </message>
    <message>
        <source>AM29LV008B</source>
        <translation>AM29LV008B</translation>
    </message>
    <message>
        <source>AM29LV002T</source>
        <translation>AM29LV002T</translation>
    </message>
    <message>
        <source>AM29F040</source>
        <translation>AM29F040</translation>
    </message>
    <message>
        <source>AM29LV004T</source>
        <translation>AM29LV004T</translation>
    </message>
    <message>
        <source>AM29LV008T</source>
        <translation>AM29LV008T</translation>
    </message>
    <message>
        <source>MT28F016S5</source>
        <translation>MT28F016S5</translation>
    </message>
    <message>
        <source>Load Settings</source>
        <translation>载入设置</translation>
    </message>
    <message>
        <source>Save Settings</source>
        <translation>保存设置</translation>
    </message>
    <message>
        <source>Load Sdram</source>
        <translation>载入 SDRAM</translation>
    </message>
    <message>
        <source>Save Sdram</source>
        <translation>保存 SDRAM</translation>
    </message>
    <message>
        <source>Save Sdram Length: </source>
        <translation>保存 SDRAM 长度: </translation>
    </message>
    <message>
        <source>Convert File</source>
        <translation>文件转换</translation>
    </message>
    <message>
        <source>Generate HTTP file</source>
        <translation>生成 HTTP 文件</translation>
    </message>
    <message>
        <source>IP Address in Chip:</source>
        <translation>芯片 IP 地址:</translation>
    </message>
    <message>
        <source>Audio Settings</source>
        <translation>音频设置</translation>
    </message>
    <message>
        <source>Realtime decode and play</source>
        <translation>实时解码并播放</translation>
    </message>
    <message>
        <source>Realtime encode and send out</source>
        <translation>实时编码并发送</translation>
    </message>
    <message>
        <source>Save incoming data to file</source>
        <translation>接收数据存入文件</translation>
    </message>
    <message>
        <source>Don&apos;t use windows acm driver</source>
        <translation>不使用 Windows ACM 驱动</translation>
    </message>
    <message>
        <source>Use VAD for g.729 and g.723.1</source>
        <translation>g.729 和 g.723.1 使用 VAD</translation>
    </message>
    <message>
        <source>Use high rate for g.723.1</source>
        <translation>g.723.1 使用高速率</translation>
    </message>
    <message>
        <source>Start Udp Audio</source>
        <translation>开始 UDP 音频</translation>
    </message>
    <message>
        <source>Communication</source>
        <translation>通信方式</translation>
    </message>
    <message>
        <source>RS232 Port</source>
        <translation>RS232 串口</translation>
    </message>
    <message>
        <source>TCP/IP</source>
        <translation>TCP/IP</translation>
    </message>
    <message>
        <source>Test Button</source>
        <translation>测试按钮</translation>
    </message>
    <message>
        <source>COM&amp;1</source>
        <translation>COM&amp;1</translation>
    </message>
    <message>
        <source>COM&amp;2</source>
        <translation>COM&amp;2</translation>
    </message>
    <message>
        <source>Offset:</source>
        <translation>偏移:</translation>
    </message>
    <message>
        <source>Packet Num:</source>
        <translation>包数:</translation>
    </message>
    <message>
        <source>Start Recv Packet</source>
        <translation>开始接收数据包</translation>
    </message>
    <message>
        <source>Load Phonebook</source>
        <translation>载入电话薄</translation>
    </message>
    <message>
        <source>Save Phonebook</source>
        <translation>保存电话薄</translation>
    </message>
    <message>
        <source>Verify after write</source>
        <translation>写入后回读校验</translation>
    </message>
    <message>
        <source>ZI350V Software Toolbox 1.67</source>
        <translation>ZI350V 软件工具箱 1.67</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>OK</source>
        <translation>确  定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取  消</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返  回</translation>
    </message>
    <message>
        <source>Phone Book</source>
        <translation>电话薄</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>Only Tcpip connection can be used for this function</source>
        <translation>此功能只能使用 TCP/IP 连接</translation>
    </message>
    <message>
        <source>Can not connect to Duv1</source>
        <translation>无法连接到话机</translation>
    </message>
    <message>
        <source>tcp connection failed</source>
        <translation>TCP 连接失败</translation>
    </message>
    <message>
        <source>Can not open rs232 port</source>
        <translation>无法打开 RS232 串口</translation>
    </message>
    <message>
        <source>Write operation failed</source>
        <translation>写操作失败</translation>
    </message>
    <message>
        <source>Read operation failed</source>
        <translation>读操作失败</translation>
    </message>
    <message>
        <source>Loading data %1</source>
        <translation>正在发送数据 %1</translation>
    </message>
    <message>
        <source>Reading data %1</source>
        <translation>正在读取数据 %1</translation>
    </message>
    <message>
        <source>Write data %1</source>
        <translation>正在写入数据 %1</translation>
    </message>
    <message>
        <source>Winsock 2.0 failed</source>
        <translation>Winsock 2.0 启动失败</translation>
    </message>
    <message>
        <source>Updating ... please wait until the update led stops flashing</source>
        <translation>正在更新……请等待更新指示灯停止闪烁</translation>
    </message>
    <message>
        <source>Invalid update method</source>
        <translation>无效的更新方式</translation>
    </message>
    <message>
        <source>Invalid update ring method</source>
        <translation>无效的铃声更新方式</translation>
    </message>
    <message>
        <source>Invalid update digitmap method</source>
        <translation>无效的拨号规则更新方式</translation>
    </message>
    <message>
        <source>New settings updated</source>
        <translation>新设置已更新</translation>
    </message>
    <message>
        <source>Invalid settings method</source>
        <translation>无效的设置方式</translation>
    </message>
    <message>
        <source>Update settings to phone now?</source>
        <translation>现在把设置更新到话机吗？</translation>
    </message>
    <message>
        <source>The phone&apos;s settings could not be read, so nothing was sent to the phone</source>
        <translation>无法读取话机的设置，因此没有向话机发送任何内容</translation>
    </message>
    <message>
        <source>Are you sure about flash page?</source>
        <translation>确定是这个闪存页吗？</translation>
    </message>
    <message>
        <source>Error Hex file to upgrade Duv1</source>
        <translation>用于升级话机的 Hex 文件有错误</translation>
    </message>
    <message>
        <source>Erase sector %1</source>
        <translation>正在擦除扇区 %1</translation>
    </message>
    <message>
        <source>Can not open source file</source>
        <translation>无法打开源文件</translation>
    </message>
    <message>
        <source>Can not create dest file</source>
        <translation>无法创建目标文件</translation>
    </message>
    <message>
        <source>Can not malloc memory</source>
        <translation>无法分配内存</translation>
    </message>
    <message>
        <source>Waiting for the phone to take the update</source>
        <translation>正在等待话机完成更新</translation>
    </message>
    <message>
        <source>verified: the phone holds the %1 bytes written</source>
        <translation>校验通过：话机中的 %1 字节与写入的一致</translation>
    </message>
    <message>
        <source>verify failed at byte %1 of the SDRAM: wrote %2, read %3</source>
        <translation>校验失败：SDRAM 第 %1 字节写入 %2，读回 %3</translation>
    </message>
    <message>
        <source>Not a settings backup that can be restored</source>
        <translation>不是可以恢复的设置备份</translation>
    </message>
    <message>
        <source>the backup is of the phone with MAC %1, the phone has MAC %2; nothing was written (--force restores it anyway)</source>
        <translation>该备份属于 MAC 为 %1 的话机，而这部话机的 MAC 是 %2；未写入任何内容（--force 可强制恢复）</translation>
    </message>
    <message>
        <source>Restore the settings area of %1 from %2 to the phone now?</source>
        <translation>现在把 %1 在 %2 的设置区恢复到话机吗？</translation>
    </message>
    <message>
        <source>verify failed at byte %1 of the settings area (%2): wrote %3, read %4</source>
        <translation>校验失败：设置区第 %1 字节（%2）写入 %3，读回 %4</translation>
    </message>
    <message>
        <source>verify failed: the phone did not answer within %1 seconds after the update, so it was not read back</source>
        <translation>校验失败：话机在更新后 %1 秒内没有应答，未能读回</translation>
    </message>
    <message>
        <source>Invalid source file</source>
        <translation>无效的源文件</translation>
    </message>
    <message>
        <source>%1 is invalid! Continue loading?</source>
        <translation>%1 无效！继续加载？</translation>
    </message>
    <message>
        <source>Parameter is not the right length!</source>
        <translation>参数长度不正确！</translation>
    </message>
    <message>
        <source>Phone book line &quot;%1&quot; is neither a memory nor a number line!</source>
        <translation>电话薄的行“%1”既不是 memory 行也不是 number 行！</translation>
    </message>
    <message>
        <source>Phone book line &quot;%1&quot; names no entry from 1 to 100!</source>
        <translation>电话薄的行“%1”没有指明 1 到 100 之间的条目！</translation>
    </message>
    <message>
        <source>can not open hex file</source>
        <translation>无法打开 hex 文件</translation>
    </message>
    <message>
        <source>damaged hex file %1, line %2: %3</source>
        <translation>hex 文件 %1 已损坏，第 %2 行：%3</translation>
    </message>
    <message>
        <source>Phone book line &quot;%1&quot; %2</source>
        <translation>电话薄的行“%1”%2</translation>
    </message>
    <message>
        <source>is neither a memory nor a number line!</source>
        <translation>既不是 memory 行也不是 number 行！</translation>
    </message>
    <message>
        <source>names no entry from 1 to 100!</source>
        <translation>没有指明 1 到 100 之间的条目！</translation>
    </message>
    <message>
        <source>No data in hex file %1</source>
        <translation>hex 文件 %1 中没有数据</translation>
    </message>
    <message>
        <source>Not a data word (0x and four hex digits) in %1:</source>
        <translation>%1 中有不是数据字（0x 加四个十六进制数字）的行：</translation>
    </message>
    <message>
        <source>Prompt files not found:</source>
        <translation>找不到提示音文件：</translation>
    </message>
    <message>
        <source>Please input log name</source>
        <translation>请输入徽标名称</translation>
    </message>
    <message>
        <source>Log name error</source>
        <translation>徽标名称错误</translation>
    </message>
    <message>
        <source>Image too small for the logo</source>
        <translation>映像文件太小，放不下徽标</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>内存不足</translation>
    </message>
    <message>
        <source>The audio codec could not convert the file</source>
        <translation>音频编解码器无法转换该文件</translation>
    </message>
    <message>
        <source>%1 image file %2</source>
        <translation>%1映像文件 %2</translation>
    </message>
    <message>
        <source>can not create</source>
        <translation>无法创建</translation>
    </message>
    <message>
        <source>can not write</source>
        <translation>无法写入</translation>
    </message>
    <message>
        <source>The build folder %1 is a Windows path: choose a folder of this computer as build folder</source>
        <translation>编译文件夹 %1 是 Windows 路径：请选择本机上的文件夹作为编译文件夹</translation>
    </message>
    <message>
        <source>Please browse for the source file first!</source>
        <translation>请先浏览选择源文件！</translation>
    </message>
    <message>
        <source>Can not open settings file</source>
        <translation>无法打开设置文件</translation>
    </message>
    <message>
        <source>Source Html %1 has format error, possibly space after &quot;name=&quot; !</source>
        <translation>源 Html 文件 %1 格式错误，可能是“name=”后面有空格！</translation>
    </message>
    <message>
        <source>Settings Html has format error, possibly space after &quot;name=&quot; !</source>
        <translation>设置 Html 文件格式错误，可能是“name=”后面有空格！</translation>
    </message>
    <message>
        <source>Settings Html line %1 %2: %3</source>
        <translation>设置 Html 文件第 %1 行%2：%3</translation>
    </message>
    <message>
        <source>has no section name in [ ]</source>
        <translation>的 [ ] 中没有节名</translation>
    </message>
    <message>
        <source>names a section that is no plain file name</source>
        <translation>所指的节名不是普通文件名</translation>
    </message>
    <message>
        <source>ends a section that did not begin</source>
        <translation>结束了一个没有开始的节</translation>
    </message>
    <message>
        <source>repeats the section [%1]</source>
        <translation>重复了节 [%1]</translation>
    </message>
    <message>
        <source>Could not send the discovery request to 224.1.2.5 port %1</source>
        <translation>无法向 224.1.2.5 端口 %1 发送搜索请求</translation>
    </message>
    <message>
        <source>Could not listen for answers on UDP port %1</source>
        <translation>无法在 UDP 端口 %1 上监听应答</translation>
    </message>
    <message>
        <source>Can not open dst file</source>
        <translation>无法打开目标文件</translation>
    </message>
    <message>
        <source>Can not write dst file</source>
        <translation>无法写入目标文件</translation>
    </message>
    <message>
        <source>The data chunk of %1 is cut short: %2 of its %3 bytes were converted</source>
        <translation>%1 的数据块不完整：已转换其 %3 字节中的 %2 字节</translation>
    </message>
    <message>
        <source>Can not write the logo into %1</source>
        <translation>无法将标志写入 %1</translation>
    </message>
    <message>
        <source>Settings Html line %1: section [%2] has no end line</source>
        <translation>设置 Html 第 %1 行：段 [%2] 没有结束行</translation>
    </message>
    <message>
        <source>The destination is the source file %1</source>
        <translation>目标文件就是源文件 %1</translation>
    </message>
    <message>
        <source>%1 line %2 is longer than 1 MiB and was skipped</source>
        <translation>%1 第 %2 行超过 1 MiB，已跳过</translation>
    </message>
    <message>
        <source>Settings Html line %1 repeats the section [%2]: %3</source>
        <translation>设置 Html 第 %1 行重复了段 [%2]：%3</translation>
    </message>
</context>
<context>
    <name>StringTable</name>
    <message>
        <source>Wait...</source>
        <translation>请稍候...</translation>
    </message>
    <message>
        <source>Start Debug</source>
        <translation>开始调试</translation>
    </message>
    <message>
        <source>Stop Debug</source>
        <translation>停止调试</translation>
    </message>
    <message>
        <source>Start Udp Audio</source>
        <translation>开始 UDP 音频</translation>
    </message>
    <message>
        <source>Stop Udp Audio</source>
        <translation>停止 UDP 音频</translation>
    </message>
    <message>
        <source>Start Simulation ...</source>
        <translation>开始模拟 ...</translation>
    </message>
    <message>
        <source>Stop Simulation ...</source>
        <translation>停止模拟 ...</translation>
    </message>
    <message>
        <source>Start Recv Packet</source>
        <translation>开始接收数据包</translation>
    </message>
    <message>
        <source>Stop Recv Packet</source>
        <translation>停止接收数据包</translation>
    </message>
</context>
</TS>
